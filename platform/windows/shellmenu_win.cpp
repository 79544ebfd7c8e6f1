/*
 * Adds and removes the Explorer context-menu entry by writing or deleting registry values under
 * HKEY_CURRENT_USER. A registry failure is turned by fail into a message carrying the system's
 * error text.
 */
#include "platform/shellmenu.h"

#include "platform/windows/core/registrycore.h"
#include "platform/windows/errortext.h"

namespace velmora::platform {

namespace {

// Always returns false, so it can end a function directly or stand on the right of ||.
bool fail(LONG code, QString *error)
{
    *error = QStringLiteral("Registry error: ") + system_error_text(static_cast<DWORD>(code));
    return false;
}

}  // namespace

bool add_shell_menu_entry(const ShellMenuEntry &entry, QString *error)
{
    // The program path is checked before anything is written, so a refused path leaves the
    // registry untouched.
    const QString reason = unusable_program_path_reason(entry.program_path);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    // Values are written in the order explorer_verb_values gives; the first failure stops the loop
    // and leaves the earlier values in place.
    for (const VerbValue &value : explorer_verb_values(entry)) {
        const LONG code = wincore::write_string(HKEY_CURRENT_USER, value.key_path.toStdWString(),
                                                value.value_name.toStdWString(), value.data.toStdWString());
        if (code != ERROR_SUCCESS) {
            return fail(code, error);
        }
    }
    return true;
}

bool remove_shell_menu_entry(QString *error)
{
    const LONG code = wincore::delete_tree(HKEY_CURRENT_USER, explorer_verb_key().toStdWString());
    // fail runs only when the delete did not succeed.
    return code == ERROR_SUCCESS || fail(code, error);
}

QStringList shell_menu_files()
{
    // Here the entry lives in the registry, so there are no files to list.
    return {};
}

}  // namespace velmora::platform
