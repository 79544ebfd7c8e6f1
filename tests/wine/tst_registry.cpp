/*
 * Tests the registry helpers by writing, reading and deleting values under the current user's
 * hive. The helpers are write_string, read_string, read_dword, string_values and delete_tree. Each
 * test removes its key when it finishes, and delete_tree also succeeds on a key that is already
 * gone. The reads return an empty optional for a missing key, a missing value, or a value of
 * another type.
 */
#include "check.h"

#include "platform/windows/core/registrycore.h"

using namespace velmora::platform::wincore;

namespace {

// Keys shaped like those the program writes (the Explorer verb under Classes\*\shell, the
// settings under Dravik), but never the program's own: run on a real Windows, the tests must
// not erase a user's menu entry or settings.
const wchar_t VERB_KEY[] = L"Software\\Classes\\*\\shell\\VelmoraRegistryTest";
// Each test that writes here deletes the key as its last step.
const wchar_t SETTINGS_KEY[] = L"Software\\Dravik\\VelmoraRegistryTest";

}  // namespace

WINE_TEST(explorerVerbIsWrittenAndRemovedWhole)
{
    // The command text sits in the default value of a "command" subkey below the verb.
    const std::wstring command_key = std::wstring(VERB_KEY) + L"\\command";
    const std::wstring command = L"\"C:\\Program Files\\Velmora\\velmora.exe\" \"%1\"";
    // An empty value name addresses the key's default value, which here holds the verb's menu
    // label.
    CHECK_EQUAL(write_string(HKEY_CURRENT_USER, VERB_KEY, L"", L"Convert with Velmora"), ERROR_SUCCESS);
    CHECK_EQUAL(write_string(HKEY_CURRENT_USER, VERB_KEY, L"Icon", L"C:\\Program Files\\Velmora\\velmora.exe,0"),
                ERROR_SUCCESS);
    CHECK_EQUAL(write_string(HKEY_CURRENT_USER, command_key, L"", command), ERROR_SUCCESS);
    CHECK_TEXT(read_string(HKEY_CURRENT_USER, VERB_KEY, L"").value_or(L"<none>"), L"Convert with Velmora");
    CHECK_TEXT(read_string(HKEY_CURRENT_USER, command_key, L"").value_or(L"<none>"), command);
    // Writing again rewrites the same values.
    CHECK_EQUAL(write_string(HKEY_CURRENT_USER, VERB_KEY, L"", L"Mit Velmora umwandeln"), ERROR_SUCCESS);
    CHECK_TEXT(read_string(HKEY_CURRENT_USER, VERB_KEY, L"").value_or(L"<none>"), L"Mit Velmora umwandeln");

    // A single delete_tree removes the verb key together with its "command" subkey.
    CHECK_EQUAL(delete_tree(HKEY_CURRENT_USER, VERB_KEY), ERROR_SUCCESS);
    CHECK(!read_string(HKEY_CURRENT_USER, command_key, L"").has_value());
    CHECK(!read_string(HKEY_CURRENT_USER, VERB_KEY, L"").has_value());
    CHECK_EQUAL(delete_tree(HKEY_CURRENT_USER, VERB_KEY), ERROR_SUCCESS);  // gone already
}

WINE_TEST(settingsValuesRoundTrip)
{
    // Non-ASCII letters check that the text survives the round trip whole.
    const std::wstring folder = L"D:\\Ausgabe\\M\u00fcsik \u0444\u0430\u0439\u043b\u044b";
    CHECK_EQUAL(write_string(HKEY_CURRENT_USER, SETTINGS_KEY, L"output_dir", folder), ERROR_SUCCESS);
    CHECK_TEXT(read_string(HKEY_CURRENT_USER, SETTINGS_KEY, L"output_dir").value_or(L"<none>"), folder);
    bool opened = false;
    // The opened flag tells a missing key apart from an empty one.
    const auto values = string_values(HKEY_CURRENT_USER, SETTINGS_KEY, &opened);
    CHECK(opened);
    CHECK_EQUAL(values.size(), static_cast<std::size_t>(1));
    // A text value is never read as a number.
    CHECK(!read_dword(HKEY_CURRENT_USER, SETTINGS_KEY, L"output_dir").has_value());
    CHECK_EQUAL(delete_tree(HKEY_CURRENT_USER, SETTINGS_KEY), ERROR_SUCCESS);
    CHECK(!read_string(HKEY_CURRENT_USER, SETTINGS_KEY, L"output_dir").has_value());
    // After the key is deleted, the list is not opened at all.
    string_values(HKEY_CURRENT_USER, SETTINGS_KEY, &opened);
    CHECK(!opened);
}

WINE_TEST(dwordValues)
{
    // The value here is written with the raw API and not with a helper, so read_dword is tested
    // against a REG_DWORD value made independently.
    const wchar_t key[] = L"Software\\Dravik\\VelmoraDword";
    HKEY handle = nullptr;
    CHECK_EQUAL(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
                ERROR_SUCCESS);
    const DWORD accent = 0x00d47800;
    RegSetValueExW(handle, L"AccentColor", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&accent), sizeof(accent));
    RegCloseKey(handle);
    // The fallback of 0 makes an absent value fail the comparison.
    CHECK_EQUAL(read_dword(HKEY_CURRENT_USER, key, L"AccentColor").value_or(0), accent);
    CHECK(!read_dword(HKEY_CURRENT_USER, key, L"Missing").has_value());
    // A missing key is reported the same way as a missing value.
    CHECK(!read_dword(HKEY_CURRENT_USER, L"Software\\Dravik\\NoSuchKey", L"AccentColor").has_value());
    CHECK_EQUAL(delete_tree(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
}

WINE_TEST(installedFontsAreListed)
{
    bool opened = false;
    // This only reads an existing machine key, so the test needs no cleanup.
    string_values(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", &opened);
    CHECK(opened);
}
