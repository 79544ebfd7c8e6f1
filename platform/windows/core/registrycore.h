#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

// Registry reads and writes of the Windows layer, without Qt: a root key (HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE) and a key path below it.
namespace velmora::platform::wincore {

// The data of a REG_DWORD value; none when the key or the value is missing, access is
// refused, or the value has another type.
std::optional<DWORD> read_dword(HKEY root, const std::wstring &key_path, const std::wstring &value_name);

// The text of a REG_SZ or REG_EXPAND_SZ value (the latter with %variables% expanded); none
// otherwise. An empty name reads the key's default value.
std::optional<std::wstring> read_string(HKEY root, const std::wstring &key_path, const std::wstring &value_name);

// Writes a REG_SZ, making the key and any missing parents. An empty name writes the key's
// default value. ERROR_SUCCESS or the error code.
LONG write_string(HKEY root, const std::wstring &key_path, const std::wstring &value_name, const std::wstring &data);

// Removes a key with all its values and subkeys; a key that is not there counts as removed.
LONG delete_tree(HKEY root, const std::wstring &key_path);

// Every text value of a key, name and data (REG_EXPAND_SZ expanded), in the system's order;
// other types are passed over. *opened says whether the key could be read at all.
std::vector<std::pair<std::wstring, std::wstring>> string_values(HKEY root, const std::wstring &key_path, bool *opened);

}  // namespace velmora::platform::wincore
