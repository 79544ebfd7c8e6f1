#include "check.h"
#include "helpers.h"

#include "platform/windows/core/filescore.h"

#include <thread>

using namespace velmora::platform::wincore;
using namespace wine_tests;

namespace {

// A folder path well past 260 characters (and past the 248 of folders), made one level at
// a time the way the engine makes an output folder.
std::wstring deep_folder(const std::wstring &base)
{
    std::wstring folder = base;
    for (int level = 0; level < 6; ++level) {
        folder += L"\\a rather long folder name of fifty characters, no" + std::to_wstring(level);
        make_folder(folder);
    }
    return folder;
}

std::wstring upper(std::wstring text)
{
    for (wchar_t &character : text) {
        character = static_cast<wchar_t>(towupper(character));
    }
    return text;
}

// Holds a file open without FILE_SHARE_DELETE, as a virus scanner does right after a write,
// and lets go after hold_ms.
std::thread hold_open(const std::wstring &path, DWORD hold_ms)
{
    const HANDLE handle =
        CreateFileW(system_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    return std::thread([handle, hold_ms] {
        Sleep(hold_ms);
        CloseHandle(handle);
    });
}

}  // namespace

WINE_TEST(systemPathIsExtendedAndResolved)
{
    CHECK_TEXT(system_path(L"C:/work/./a/../b.txt"), L"\\\\?\\C:\\work\\b.txt");
    CHECK_TEXT(system_path(L"\\\\server\\share\\x\\y.mp4"), L"\\\\?\\UNC\\server\\share\\x\\y.mp4");
    CHECK_TEXT(system_path(L"\\\\?\\C:\\kept\\..\\as is"), L"\\\\?\\C:\\kept\\..\\as is");
    CHECK_TEXT(system_path(L"\\\\.\\pipe\\name"), L"\\\\.\\pipe\\name");
    // Read as the system reads a plain path: a trailing dot or blank is not part of the name.
    CHECK_TEXT(system_path(L"C:\\work\\name. "), L"\\\\?\\C:\\work\\name");
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring expected = std::wstring(L"\\\\?\\") + current;
    if (expected.back() != L'\\') {
        expected += L'\\';
    }
    CHECK_TEXT(system_path(L"relative.txt"), expected + L"relative.txt");
}

// The compress job's guard: an input reached by a second spelling and a long path is still
// recognised as the output, so "removing the output" never removes the input.
WINE_TEST(sameFileAcrossLongPathsAndCase)
{
    const std::wstring folder = deep_folder(scratch_folder(L"same"));
    CHECK(folder.size() > 300);
    const std::wstring input = folder + L"\\Clip.mp4";
    CHECK(write_file(input, "input"));
    CHECK(exists(input));
    CHECK(same_file(input, upper(input)));
    CHECK(same_file(input, folder + L"\\.\\sub\\..\\clip.MP4"));
    CHECK(same_file(folder, folder + L"\\"));
    const std::wstring other = folder + L"\\Clip_compressed.mp4";
    CHECK(write_file(other, "output"));
    CHECK(!same_file(input, other));
    CHECK(!same_file(input, folder + L"\\missing.mp4"));
    CHECK_EQUAL(make_folder(folder), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

WINE_TEST(replaceAndRemoveInLongFolders)
{
    const std::wstring folder = deep_folder(scratch_folder(L"replace"));
    const std::wstring part = folder + L"\\.out.mp4.part-1";
    const std::wstring target = folder + L"\\out.mp4";
    CHECK(write_file(target, "old"));
    CHECK(write_file(part, "new"));
    CHECK_EQUAL(replace_file(part, target), static_cast<DWORD>(ERROR_SUCCESS));
    CHECK(!exists(part));
    CHECK(exists(target));
    // The target named in another case is the same file, replaced rather than doubled.
    CHECK(write_file(part, "newer"));
    CHECK_EQUAL(replace_file(part, upper(target)), static_cast<DWORD>(ERROR_SUCCESS));
    CHECK(!exists(part));
    CHECK(same_file(target, upper(target)));
    CHECK_EQUAL(remove_file(target), static_cast<DWORD>(ERROR_SUCCESS));
    CHECK(!exists(target));
    CHECK(!exists(upper(target)));
    CHECK_EQUAL(remove_file(target), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A partial output another program holds for a moment is still removed, like a replacement;
// one held for longer than the retries last is reported, not waited on for ever.
WINE_TEST(removalRetriesWhileAnotherHandleHoldsTheFile)
{
    const std::wstring folder = scratch_folder(L"retry");
    const std::wstring partial = folder + L"\\.clip.mp4.part-2";
    CHECK(write_file(partial, "partial"));
    std::thread holder = hold_open(partial, 200);
    const DWORD started = GetTickCount();
    CHECK_EQUAL(remove_file(partial), static_cast<DWORD>(ERROR_SUCCESS));
    holder.join();
    CHECK(GetTickCount() - started >= 150);
    CHECK(!exists(partial));

    const std::wstring stuck = folder + L"\\stuck.mp4";
    CHECK(write_file(stuck, "held"));
    std::thread long_holder = hold_open(stuck, 3000);
    const DWORD error = remove_file(stuck);
    CHECK(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED);
    long_holder.join();
    CHECK(exists(stuck));

    const std::wstring target = folder + L"\\target.mp4";
    const std::wstring source = folder + L"\\.target.mp4.part-3";
    CHECK(write_file(target, "old"));
    CHECK(write_file(source, "new"));
    std::thread target_holder = hold_open(target, 200);
    CHECK_EQUAL(replace_file(source, target), static_cast<DWORD>(ERROR_SUCCESS));
    target_holder.join();
}
