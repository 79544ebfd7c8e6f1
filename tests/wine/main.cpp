#include "check.h"
#include "helpers.h"

#include <cstdio>
#include <cstring>

// The Win32 cores of the Windows layer (platform/windows/core), built with mingw and run under
// Wine by scripts/test. Without arguments it runs every test, or those whose names contain
// the first argument; with a helper role (helpers.h) it plays that role for a test.
namespace wine_tests {

namespace {

int g_failures = 0;
const char *g_current = "";

}  // namespace

std::vector<Test> &registry()
{
    static std::vector<Test> tests;
    return tests;
}

void record_failure(const char *file, int line, const std::string &what)
{
    ++g_failures;
    const char *name = std::strrchr(file, '/');
    std::printf("  FAIL %s (%s:%d): %s\n", g_current, name != nullptr ? name + 1 : file, line, what.c_str());
}

std::string narrow(const std::wstring &text)
{
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), bytes, nullptr,
                            nullptr);
    }
    return out;
}

}  // namespace wine_tests

int wmain(int argc, wchar_t **argv)
{
    if (argc >= 2 && wine_tests::is_helper_role(argv[1])) {
        return wine_tests::run_helper_role(argc, argv);
    }
    const std::string only = argc >= 2 ? wine_tests::narrow(argv[1]) : std::string();
    int passed = 0;
    int failed = 0;
    for (const wine_tests::Test &test : wine_tests::registry()) {
        if (!only.empty() && std::string(test.name).find(only) == std::string::npos) {
            continue;
        }
        wine_tests::g_current = test.name;
        const int before = wine_tests::g_failures;
        const DWORD started = GetTickCount();
        test.body();
        const bool ok = wine_tests::g_failures == before;
        std::printf("%s %s (%lu ms)\n", ok ? "PASS" : "FAIL", test.name,
                    static_cast<unsigned long>(GetTickCount() - started));
        std::fflush(stdout);
        ++(ok ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
