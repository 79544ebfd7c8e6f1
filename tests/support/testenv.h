#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::testing {

// Points the settings store, QSettings and QStandardPaths at a private per-process folder, so
// a test never reads or writes the user's real settings (files or registry). Call first thing
// in initTestCase().
void isolateSettings();

// The private folder isolateSettings points the store at.
QString isolatedSettingsFolder();

// Removes every key of the Velmora store in the isolated location.
void clearSettings();

// Runs a program to its end (30 s at most) and returns its exit code, or -1 when it could not
// start or timed out. Used to make fixtures with ffmpeg and ImageMagick at test time.
int runTool(const QString &program, const QStringList &arguments, QString *errorOutput = nullptr);

// Makes a fixture with "ffmpeg -hide_banner -loglevel error -y <arguments>"; true on success.
bool makeWithFfmpeg(const QStringList &arguments);

// The JPEG with an EXIF segment inserted that holds only the orientation tag (1 to 8), as
// phones write it: viewers show the stored picture turned or mirrored.
QByteArray jpegWithOrientation(const QByteArray &jpeg, quint16 orientation);

// The process ids a fake program wrote to its pid file, one a line.
QList<qint64> childPids(const QString &pid_file);

// Whether the process still runs. A zombie counts as ended: it runs no more, and its parent
// (or an orphan's new parent) may be slow to ask for its end.
bool isRunning(qint64 pid);

}  // namespace velmora::testing
