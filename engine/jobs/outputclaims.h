#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

namespace velmora {

// The outputs of one batch. A job claims its output paths on its worker as soon as the
// engine has named them and before anything is written; a path already claimed by another
// job of the batch is refused, so two rows can never write (or overwrite) one file. Claims
// last for the whole batch, also when the job that made them fails: the first job to name a
// path keeps it. Safe to use from any thread.
class OutputClaims final
{
public:
    OutputClaims() = default;
    OutputClaims(const OutputClaims &) = delete;
    OutputClaims &operator=(const OutputClaims &) = delete;

    // Claims all paths or none. On refusal gives false and, when asked, the path that was
    // already taken (as passed in). Claiming one path twice in one call counts as a clash.
    bool claim(const QStringList &paths, QString *taken = nullptr);

    int size() const;

    // The comparison key of a path: absolute and cleaned, its folder resolved through links
    // when it exists, and case-folded where file names ignore case.
    static QString key_for(const QString &path, Qt::CaseSensitivity file_names);
    static QString key_for(const QString &path);  // with this system's file-name case rule

private:
    // std::mutex rather than QMutex: QMutex waits inside Qt's library, where ThreadSanitizer
    // cannot see the hand-over between two workers claiming at once.
    mutable std::mutex _mutex;
    QSet<QString> _keys;
};

// File names differ by case only where the file system tells them apart: not on Windows or
// macOS, yes elsewhere (x.PNG and x.png are two files on Linux).
Qt::CaseSensitivity file_name_case_sensitivity();

}  // namespace velmora
