#include "settings/ffmpegcheck.h"

#include "platform/backgroundcommand.h"

namespace velmora {

FfmpegCheck::FfmpegCheck(QObject *parent, int timeout_ms)
    : QObject(parent)
    , _timeout_ms(timeout_ms)
{
}

void FfmpegCheck::start(const QString &program)
{
    // Watched by the event loop: the engine's children are waited on by the thread that
    // starts them, and this one must never hold up the window.
    platform::run_command_in_background({program, {QStringLiteral("-version")}, _timeout_ms, {}}, this,
                                        [this](bool ok, const QString &) {
                                            emit finished(ok);
                                            deleteLater();
                                        });
}

}  // namespace velmora
