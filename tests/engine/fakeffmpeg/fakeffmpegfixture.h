#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::testing {

// While alive, "ffmpeg" and "ffprobe" on PATH are the fake program of this folder: every run
// is recorded, and what it prints, how it exits and whether it hangs follow the rules set
// here (see fakeffmpeg.cpp). Create it in initTestCase, before any thread starts.
class FakeFfmpeg final
{
public:
    FakeFfmpeg();
    ~FakeFfmpeg();
    FakeFfmpeg(const FakeFfmpeg &) = delete;
    FakeFfmpeg &operator=(const FakeFfmpeg &) = delete;

    bool isValid() const;
    QString folder() const;

    // One rule per entry: a substring of "program arg ..." and "key=value" fields.
    void setRules(const QList<QStringList> &rules);
    // Every run since the last reset: the program name ("ffmpeg", "ffprobe"), then its arguments.
    QList<QStringList> calls() const;
    void reset();

    // Text for a stderr=/stdout= field: line breaks and tabs written as escapes.
    static QString escaped(const QString &text);

    // Whether path is a name the engine writes final_path under before moving it into place:
    // hidden, in the same folder, the final name, ".part-", a tag, and ending (by default the
    // final name's own extension, which keeps FFmpeg's muxer choice).
    static bool isTemporaryFor(const QString &path, const QString &final_path, const QString &ending = {});
    // The call with every argument that is a temporary name of one of the final paths replaced
    // by that final path.
    static QStringList withFinalPaths(QStringList call, const QStringList &final_paths);
    // The temporary files ("*.part-*") present in folder.
    static QStringList leftovers(const QString &folder);

private:
    QTemporaryDir _folder;
    QByteArray _old_path;
    QString _log_path;
    QString _rules_path;
};

}  // namespace velmora::testing
