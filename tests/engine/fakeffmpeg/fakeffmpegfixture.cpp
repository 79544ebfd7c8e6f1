/*
 * Sets up a temporary folder holding links named ffmpeg and ffprobe to the fake program, puts that
 * folder first on PATH, and points the fake's log and rules variables at two files inside it.
 * Tests steer the fake by writing rules and read back every run it recorded; reset empties both
 * files between tests. The static helpers recognise the engine's hidden temporary output names,
 * map them back to final paths and list any still on disk, so tests can compare exact command
 * lines and check clean-up.
 */
#include "engine/fakeffmpeg/fakeffmpegfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmora::testing {

// _folder is declared before the other members, so it already exists when the two paths are built
// from it; the old PATH is kept so the destructor can put it back.
FakeFfmpeg::FakeFfmpeg()
    : _old_path(qgetenv("PATH"))
    , _log_path(_folder.filePath(QStringLiteral("calls.log")))
    , _rules_path(_folder.filePath(QStringLiteral("rules.txt")))
{
    const QString fake = QString::fromUtf8(VELMORA_FAKE_FFMPEG);
    QFile::link(fake, _folder.filePath(QStringLiteral("ffmpeg")));
    QFile::link(fake, _folder.filePath(QStringLiteral("ffprobe")));
    // Prepending the folder makes these links win over any real ffmpeg or ffprobe found later on
    // PATH.
    qputenv("PATH", QFile::encodeName(_folder.path()) + ':' + _old_path);
    qputenv("FAKE_FFMPEG_LOG", QFile::encodeName(_log_path));
    qputenv("FAKE_FFMPEG_RULES", QFile::encodeName(_rules_path));
    // Starts from an empty rules file and no log, so a run with no rules set exits 0 silently.
    reset();
}

FakeFfmpeg::~FakeFfmpeg()
{
    qputenv("PATH", _old_path);
    qunsetenv("FAKE_FFMPEG_LOG");
    qunsetenv("FAKE_FFMPEG_RULES");
}

bool FakeFfmpeg::isValid() const
{
    // Checks the link as well as the folder, so a failed QFile::link makes the fixture invalid.
    return _folder.isValid() && QFile::exists(_folder.filePath(QStringLiteral("ffmpeg")));
}

QString FakeFfmpeg::folder() const
{
    return _folder.path();
}

void FakeFfmpeg::setRules(const QList<QStringList> &rules)
{
    QFile file(_rules_path);
    // Truncate makes each call replace all earlier rules; an empty list leaves an empty file,
    // which matches nothing.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QStringList &rule : rules) {
        file.write(rule.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
}

QList<QStringList> FakeFfmpeg::calls() const
{
    QFile file(_log_path);
    QList<QStringList> calls;
    if (!file.open(QIODevice::ReadOnly)) {
        return calls;
    }
    // The fake ends each record with 0x1e, so the split leaves an empty last piece, skipped below.
    // For example "ffmpeg\x1f-i\x1fa.mp3\x1e" gives one call {"ffmpeg", "-i", "a.mp3"}.
    const QList<QByteArray> records = file.readAll().split('\x1e');
    for (const QByteArray &record : records) {
        if (record.isEmpty()) {
            continue;
        }
        QStringList call;
        for (const QByteArray &field : record.split('\x1f')) {
            call << QString::fromUtf8(field);
        }
        calls << call;
    }
    return calls;
}

void FakeFfmpeg::reset()
{
    QFile::remove(_log_path);
    setRules({});
}

QString FakeFfmpeg::escaped(const QString &text)
{
    QString out = text;
    // Backslashes go first; otherwise the backslashes added by the later replacements would be
    // doubled. "a\nb" becomes the two characters backslash and n between a and b, which the fake
    // turns back into a line break.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return out;
}

bool FakeFfmpeg::isTemporaryFor(const QString &path, const QString &final_path, const QString &ending)
{
    const QFileInfo final_info(final_path);
    const QFileInfo info(path);
    // With final path "/d/song.mkv" and no ending, tail is ".mkv" and the pattern accepts
    // ".song.mkv.part-k3.mkv" in "/d".
    const QString tail = ending.isEmpty() ? QLatin1Char('.') + final_info.suffix() : ending;
    const QRegularExpression name(QLatin1String("^\\.") + QRegularExpression::escape(final_info.fileName())
                                  + QLatin1String("\\.part-[0-9a-z]+") + QRegularExpression::escape(tail)
                                  + QLatin1Char('$'));
    return info.absolutePath() == final_info.absolutePath() && name.match(info.fileName()).hasMatch();
}

QStringList FakeFfmpeg::withFinalPaths(QStringList call, const QStringList &final_paths)
{
    for (QString &argument : call) {
        for (const QString &final_path : final_paths) {
            if (isTemporaryFor(argument, final_path)) {
                argument = final_path;
            }
        }
    }
    return call;
}

QStringList FakeFfmpeg::leftovers(const QString &folder)
{
    // QDir::Hidden is needed because every temporary name begins with a dot.
    return QDir(folder).entryList({QStringLiteral("*.part-*")}, QDir::Files | QDir::Hidden);
}

}  // namespace velmora::testing
