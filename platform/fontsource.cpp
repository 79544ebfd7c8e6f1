/*
 * Resolves one listed font's value to an existing regular file. An absolute path is checked as
 * given, and a bare name is tried in the system folder, then in the user folder.
 */
#include "platform/fontsource.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::platform {

QString font_value_path(const QString &data, const FontSourceTable &table)
{
    // Blank or whitespace-only data names no file.
    if (data.trimmed().isEmpty()) {
        return {};
    }
    QStringList candidates;
    if (QDir::isAbsolutePath(data)) {
        candidates << data;
    } else {
        for (const QString &folder : {table.system_font_folder, table.user_font_folder}) {
            if (!folder.isEmpty()) {
                candidates << QDir(folder).filePath(data);
            }
        }
    }
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

}  // namespace velmora::platform
