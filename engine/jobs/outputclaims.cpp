#include "engine/jobs/outputclaims.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

Qt::CaseSensitivity file_name_case_sensitivity()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

QString OutputClaims::key_for(const QString &path, Qt::CaseSensitivity file_names)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath()));
    // The folder through its links ("out" and a link to it are one folder); the file itself
    // usually does not exist yet, so its own name is taken as written.
    const QString canonical_folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    QString key = canonical_folder.isEmpty() ? info.absoluteFilePath()
                                             : QDir(canonical_folder).filePath(info.fileName());
    if (file_names == Qt::CaseInsensitive) {
        key = key.toCaseFolded();
    }
    return key;
}

QString OutputClaims::key_for(const QString &path)
{
    return key_for(path, file_name_case_sensitivity());
}

bool OutputClaims::claim(const QStringList &paths, QString *taken)
{
    QStringList keys;
    keys.reserve(paths.size());
    for (const QString &path : paths) {
        keys << key_for(path);
    }
    const std::lock_guard<std::mutex> lock(_mutex);
    for (int index = 0; index < keys.size(); ++index) {
        if (_keys.contains(keys.at(index)) || keys.indexOf(keys.at(index)) != index) {
            if (taken != nullptr) {
                *taken = paths.at(index);
            }
            return false;
        }
    }
    for (const QString &key : qAsConst(keys)) {
        _keys.insert(key);
    }
    return true;
}

int OutputClaims::size() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return _keys.size();
}

}  // namespace velmora
