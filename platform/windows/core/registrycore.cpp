/*
 * Reads, writes and lists registry values through plain Win32 calls, with each opened key held by
 * a small owner that closes it when the function returns. Text data always takes one path: its
 * size is measured, a zero-filled buffer one wide character longer is read, and text_of cuts it at
 * the first NUL and expands REG_EXPAND_SZ. The readers return nothing or an empty list on failure;
 * the writers return the system's code.
 */
#include "platform/windows/core/registrycore.h"

namespace velmora::platform::wincore {

namespace {

// Owns one open key handle; a null handle means the open failed, and the destructor closes only a
// real one. Copies are deleted so a handle is never closed twice.
class Key final
{
public:
    Key(HKEY root, const std::wstring &path, REGSAM access)
    {
        if (RegOpenKeyExW(root, path.c_str(), 0, access, &_key) != ERROR_SUCCESS) {
            _key = nullptr;
        }
    }
    Key() = default;
    ~Key()
    {
        if (_key != nullptr) {
            RegCloseKey(_key);
        }
    }
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;

    HKEY get() const { return _key; }
    HKEY *out() { return &_key; }

private:
    HKEY _key = nullptr;
};

// REG_EXPAND_SZ data may name %SystemRoot% and the like.
std::wstring expanded(const std::wstring &text)
{
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    // On any failure the text comes back unexpanded rather than lost.
    if (needed == 0) {
        return text;
    }
    std::vector<wchar_t> buffer(needed);
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), needed);
    if (written == 0 || written > needed) {
        return text;
    }
    return std::wstring(buffer.data());  // the count includes the terminating NUL
}

// Registry text may have been stored with or without its terminating NUL, or with several.
std::wstring text_of(const BYTE *data, DWORD bytes, DWORD type)
{
    // An odd byte count loses its last byte: 7 bytes give 3 characters. For "abc" stored with two
    // NULs, 10 bytes give 5 characters, cut at the first NUL to "abc".
    std::wstring text(reinterpret_cast<const wchar_t *>(data), bytes / sizeof(wchar_t));
    const std::size_t terminator = text.find(L'\0');
    if (terminator != std::wstring::npos) {
        text.resize(terminator);
    }
    return type == REG_EXPAND_SZ ? expanded(text) : text;
}

// A null name selects the key's default, unnamed value.
const wchar_t *name_or_default(const std::wstring &value_name)
{
    return value_name.empty() ? nullptr : value_name.c_str();
}

}  // namespace

std::optional<DWORD> read_dword(HKEY root, const std::wstring &key_path, const std::wstring &value_name)
{
    const Key key(root, key_path, KEY_READ);
    if (key.get() == nullptr) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LONG result =
        RegQueryValueExW(key.get(), value_name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(&data), &size);
    // A value of another type would hand back unrelated bytes as a number.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(data)) {
        return std::nullopt;
    }
    return data;
}

std::optional<std::wstring> read_string(HKEY root, const std::wstring &key_path, const std::wstring &value_name)
{
    const Key key(root, key_path, KEY_READ);
    if (key.get() == nullptr) {
        return std::nullopt;
    }
    // The type is checked both after measuring and after reading, since the value may be replaced
    // between the two calls.
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key.get(), name_or_default(value_name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS
            || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return std::nullopt;
        }
        // One extra zeroed wide character keeps the buffer ending in NUL even when the stored data
        // has none: a 6-byte "abc" gets an 8-byte buffer.
        std::vector<BYTE> data(size + sizeof(wchar_t), 0);
        const LONG result =
            RegQueryValueExW(key.get(), name_or_default(value_name), nullptr, &type, data.data(), &size);
        if (result == ERROR_MORE_DATA) {
            continue;  // it grew meanwhile: measure again
        }
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return std::nullopt;
        }
        return text_of(data.data(), size, type);
    }
}

LONG write_string(HKEY root, const std::wstring &key_path, const std::wstring &value_name, const std::wstring &data)
{
    // Creating an existing key opens it; missing keys on the path are created.
    Key key;
    LONG code = RegCreateKeyExW(root, key_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                key.out(), nullptr);
    if (code != ERROR_SUCCESS) {
        return code;
    }
    // The size is in bytes and counts the terminating NUL.
    const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name_or_default(value_name), 0, REG_SZ,
                          reinterpret_cast<const BYTE *>(data.c_str()), bytes);
}

LONG delete_tree(HKEY root, const std::wstring &key_path)
{
    const LONG code = RegDeleteTreeW(root, key_path.c_str());
    // Both not-found codes count as success, so removing a key twice is harmless.
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : code;
}

std::vector<std::pair<std::wstring, std::wstring>> string_values(HKEY root, const std::wstring &key_path, bool *opened)
{
    std::vector<std::pair<std::wstring, std::wstring>> values;
    const Key key(root, key_path, KEY_READ);
    *opened = key.get() != nullptr;
    if (!*opened) {
        return values;
    }
    std::vector<wchar_t> name;
    std::vector<BYTE> data;
    // Sizes both buffers for the key's longest value name and data; called again whenever a value
    // outgrows them.
    const auto measure = [&] {
        DWORD longest_name_chars = 0;
        DWORD longest_data_bytes = 0;
        if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &longest_name_chars, &longest_data_bytes, nullptr, nullptr)
            != ERROR_SUCCESS) {
            return false;
        }
        // The name count leaves out the terminating NUL; the data may have been stored without one.
        name.assign(longest_name_chars + 1, L'\0');
        data.assign(longest_data_bytes + sizeof(wchar_t), 0);
        return true;
    };
    if (!measure()) {
        return values;
    }
    for (DWORD index = 0;;) {
        DWORD name_chars = static_cast<DWORD>(name.size());
        // One wide character less than the buffer is offered, so its last slot is never written
        // and stays zero.
        DWORD data_bytes = static_cast<DWORD>(data.size() - sizeof(wchar_t));
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(key.get(), index, name.data(), &name_chars, nullptr, &type, data.data(), &data_bytes);
        if (result == ERROR_MORE_DATA) {
            // A longer value was added while listing: measure again and retry this index.
            if (!measure()) {
                return values;
            }
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return values;  // ERROR_NO_MORE_ITEMS, or the key went away
        }
        // The index advances only on success, so a retry after measuring reads the same value
        // again; values of other types are skipped but still counted.
        ++index;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            values.emplace_back(std::wstring(name.data(), name_chars), text_of(data.data(), data_bytes, type));
        }
    }
}

}  // namespace velmora::platform::wincore
