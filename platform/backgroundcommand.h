#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace velmora::platform {

// A short outside command the user-interface thread asks for and must not wait on: a power
// command, the settings page's FFmpeg check.
struct BackgroundCommand
{
    // A full path, or a plain name looked up with find_program (PATH, then fallback_folders).
    QString program;
    QStringList arguments;
    // After this the child is killed and the command counts as failed.
    int timeout_ms = 30000;
    QStringList fallback_folders;
};

// The one report of a background command: ok, or why it failed, in words for the user.
using CommandCallback = std::function<void(bool ok, const QString &error)>;

// Starts command and returns at once; done is called exactly once, later, from the event loop
// of the calling thread (the user-interface thread), and only while context still exists. A
// program that is not found or cannot start, a crash, a time-out or an exit code other than 0
// are failures; a failing program's own words (its output) are the error when it printed any.
// The child belongs to the application, not to context: a closed window does not stop a
// command it started, only the report is dropped.
void run_command_in_background(const BackgroundCommand &command, QObject *context, CommandCallback done);

}  // namespace velmora::platform
