#include "settings/ffmpegcheck.h"

#include "engine/av/childprocess.h"
#include "platform/childprocess.h"

#include <QProcess>
#include <QTimer>

namespace velmora {

FfmpegCheck::FfmpegCheck(QObject *parent, int timeout_ms)
    : QObject(parent)
    , _process(new QProcess(this))
    , _limit(new QTimer(this))
{
    _limit->setSingleShot(true);
    _limit->setInterval(timeout_ms);
    _process->setStandardOutputFile(QProcess::nullDevice());
    _process->setStandardErrorFile(QProcess::nullDevice());
    connect(_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            _report(false);
        }
    });
    connect(_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) { _report(status == QProcess::NormalExit && code == 0); });
    connect(_limit, &QTimer::timeout, this, [this] {
        _process->kill();
        _report(false);
    });
}

void FfmpegCheck::start(const QString &program)
{
    const QString resolved = _resolve_program(program);
    if (resolved.isEmpty()) {
        // Reported from the event loop, like every other outcome.
        QTimer::singleShot(0, this, [this] { _report(false); });
        return;
    }
    // Watched by the event loop, so a QProcess: the engine's children are waited on by the
    // thread that starts them.
    platform::hide_child_window(*_process);
    _process->setStandardInputFile(QProcess::nullDevice());
    _limit->start();
    _process->start(resolved, {QStringLiteral("-version")}, QIODevice::ReadOnly);
}

void FfmpegCheck::_report(bool working)
{
    if (_reported) {
        return;
    }
    _reported = true;
    _limit->stop();
    emit finished(working);
    // A killed child is reaped by the event loop before the check goes away, so nothing
    // waits for it.
    if (_process->state() == QProcess::NotRunning) {
        deleteLater();
    } else {
        connect(_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &QObject::deleteLater);
    }
}

}  // namespace velmora
