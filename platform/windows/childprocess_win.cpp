#include "platform/childprocess.h"

#include "platform/hiddenwindow.h"
#include "platform/windows/processcreation.h"

#include <QElapsedTimer>
#include <QProcess>

#include <utility>

#include <windows.h>

namespace velmora::platform {

namespace {

// One job object for every child of this process, closed by the system when the process ends,
// however it ends: with JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE its children end with it, so a
// window stopped outright leaves no FFmpeg running. Null when the job cannot be made.
HANDLE children_job()
{
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        if (made == nullptr) {
            return HANDLE(nullptr);
        }
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(made);
            return HANDLE(nullptr);
        }
        return made;
    }();
    return job;
}

// A child that cannot join (a process already in a job that forbids nesting, before
// Windows 8) still runs, only without the guard that ends it with the program.
void join_children_job(qint64 process_id)
{
    const HANDLE job = children_job();
    if (job == nullptr || process_id <= 0) {
        return;
    }
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(process_id));
    if (child != nullptr) {
        AssignProcessToJobObject(job, child);
        CloseHandle(child);
    }
}

}  // namespace

struct ChildProcess::Impl
{
    QProcess process;
    bool started = false;
    QString error_string;
    QByteArray output_bytes;
    QByteArray error_bytes;

    bool collect()
    {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        output_bytes += out;
        error_bytes += err;
        return !out.isEmpty() || !err.isEmpty();
    }

    bool ended() const { return started && process.state() == QProcess::NotRunning; }
};

ChildProcess::ChildProcess()
    : _impl(std::make_unique<Impl>())
{
}

ChildProcess::~ChildProcess()
{
    if (_impl->started && _impl->process.state() != QProcess::NotRunning) {
        _impl->process.kill();
        _impl->process.waitForFinished(-1);
    }
}

bool ChildProcess::start(const QString &program, const QStringList &arguments)
{
    Impl &impl = *_impl;
    QProcess &process = impl.process;
    if (impl.started && process.state() != QProcess::NotRunning) {
        impl.error_string = QStringLiteral("A child is already running.");
        return false;
    }
    impl.output_bytes.clear();
    impl.error_bytes.clear();
    impl.error_string.clear();
    process.setCreateProcessArgumentsModifier({});
    if (_settings.hidden_window) {
        hide_child_window(process);
    }
    if (_settings.background) {
        add_creation_change(process, [](QProcess::CreateProcessArguments *arguments) {
            arguments->flags |= BELOW_NORMAL_PRIORITY_CLASS;
        });
    }
    const bool output_inherited = _settings.output == Stream::Inherit;
    const bool error_inherited = _settings.error == Stream::Inherit && !_settings.merged;
    if (_settings.merged) {
        process.setProcessChannelMode(output_inherited ? QProcess::ForwardedChannels : QProcess::MergedChannels);
    } else if (output_inherited && error_inherited) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    } else if (output_inherited) {
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    } else if (error_inherited) {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(_settings.output == Stream::Discard ? QProcess::nullDevice() : QString());
    process.setStandardErrorFile(_settings.error == Stream::Discard && !_settings.merged ? QProcess::nullDevice()
                                                                                         : QString());
    process.setReadChannel(_settings.output == Stream::Capture ? QProcess::StandardOutput : QProcess::StandardError);
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // Only a child that started counts: one that did not has not "ended" either.
    impl.started = process.waitForStarted(-1);
    if (!impl.started) {
        impl.error_string = QStringLiteral("Cannot start ") + program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    join_children_job(process.processId());
    return true;
}

QString ChildProcess::error_string() const
{
    return _impl->error_string;
}

bool ChildProcess::wait_for_output(int timeout_ms)
{
    Impl &impl = *_impl;
    if (impl.collect() || impl.ended()) {
        return true;
    }
    impl.process.waitForReadyRead(timeout_ms);
    return impl.collect() || impl.ended();
}

bool ChildProcess::wait_for_finished(int timeout_ms)
{
    Impl &impl = *_impl;
    if (!impl.started) {
        return false;
    }
    // Read as it comes: a child whose pipe is full would never end.
    QElapsedTimer clock;
    clock.start();
    while (!impl.ended()) {
        const qint64 left = timeout_ms < 0 ? 100 : timeout_ms - clock.elapsed();
        if (left <= 0) {
            impl.collect();
            return false;
        }
        impl.process.waitForFinished(static_cast<int>(qMin<qint64>(left, 100)));
        impl.collect();
    }
    impl.collect();
    return true;
}

bool ChildProcess::running() const
{
    return _impl->started && _impl->process.state() != QProcess::NotRunning;
}

void ChildProcess::kill()
{
    if (running()) {
        _impl->process.kill();
    }
}

QByteArray ChildProcess::take_standard_output()
{
    _impl->collect();
    return std::exchange(_impl->output_bytes, QByteArray());
}

QByteArray ChildProcess::take_standard_error()
{
    _impl->collect();
    return std::exchange(_impl->error_bytes, QByteArray());
}

bool ChildProcess::crashed() const
{
    return _impl->ended() && _impl->process.exitStatus() != QProcess::NormalExit;
}

int ChildProcess::exit_code() const
{
    return _impl->ended() && _impl->process.exitStatus() == QProcess::NormalExit ? _impl->process.exitCode() : -1;
}

}  // namespace velmora::platform
