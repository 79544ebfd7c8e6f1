#include "support/testmain.h"

#include <cstdio>
#include <string>
#include <vector>

namespace velmora::testing {

namespace {

struct RegisteredTest
{
    std::string name;
    TestRunner runner;
};

// A function-local list: registrations run during static initialisation, in no fixed order.
std::vector<RegisteredTest> &registeredTests()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

// "tst_filelist" for ".../tests/app/tst_filelist.cpp".
std::string baseName(const char *source_file)
{
    std::string name = source_file;
    const std::string::size_type slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::string::size_type dot = name.find('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

const RegisteredTest *findTest(const char *name)
{
    for (const RegisteredTest &test : registeredTests()) {
        if (test.name == name) {
            return &test;
        }
    }
    return nullptr;
}

int printUsage(const char *program)
{
    std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]\ntests:", program);
    for (const RegisteredTest &test : registeredTests()) {
        std::fprintf(stderr, " %s", test.name.c_str());
    }
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

TestRegistration::TestRegistration(const char *source_file, TestRunner runner)
{
    registeredTests().push_back({baseName(source_file), runner});
}

}  // namespace velmora::testing

int main(int argc, char *argv[])
{
    using velmora::testing::RegisteredTest;
    const RegisteredTest *test = argc >= 2 ? velmora::testing::findTest(argv[1]) : nullptr;
    if (test == nullptr) {
        return velmora::testing::printUsage(argv[0]);
    }

    // The class runs as a program named after its file would, in the executable's folder: the
    // application name, and with it Qt Test's output and the temporary and test-mode folders
    // derived from it, stay those of that program. The executable's real path is unchanged.
    std::string program = argv[0];
    const std::string::size_type slash = program.find_last_of('/');
    program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + test->name;

    std::vector<char *> arguments;
    arguments.push_back(program.data());
    for (int index = 2; index < argc; ++index) {
        arguments.push_back(argv[index]);
    }
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return test->runner(count, arguments.data());
}
