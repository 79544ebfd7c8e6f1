/*
 * Runs one child at a time through QProcess, created suspended and handed to a fresh job object,
 * so cancelling ends the child together with everything it started. Output is gathered by polling:
 * collect drains both pipes into buffers, and the take methods hand those buffers out and empty
 * them. The stream settings choose the QProcess channel mode and any null-device redirection.
 * Destruction kills a running child and waits for it only up to a fixed limit.
 */
#include "platform/childprocess.h"

#include "platform/hiddenwindow.h"
#include "platform/windows/core/jobcore.h"
#include "platform/windows/processcreation.h"

#include <QElapsedTimer>
#include <QProcess>

#include <utility>

#include <windows.h>

namespace velmora::platform {

namespace {

// How long going away waits for a killed child: one stuck in the kernel (a dead network
// share) may not end at once, and a closing window must not hang on it for ever.
constexpr int KILLED_CHILD_WAIT_MS = 10000;

}  // namespace

struct ChildProcess::Impl
{
    QProcess process;
    // The child's own job, made anew for every start: cancelling ends it with everything the
    // child started.
    std::unique_ptr<wincore::ChildJob> job;
    bool started = false;
    QString error_string;
    QByteArray output_bytes;
    QByteArray error_bytes;

    // Reads whatever both pipes hold now; true when anything arrived, which wait_for_output treats
    // as ready.
    bool collect()
    {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        output_bytes += out;
        error_bytes += err;
        return !out.isEmpty() || !err.isEmpty();
    }

    // A child that never started does not count as ended, so crashed and exit_code report false
    // and -1 before any start.
    bool ended() const { return started && process.state() == QProcess::NotRunning; }

    // Ends the whole job first, and kills only the direct child when there is no job or
    // terminating it failed.
    void kill()
    {
        if (job == nullptr || !job->terminate()) {
            process.kill();
        }
    }
};

ChildProcess::ChildProcess()
    : _impl(std::make_unique<Impl>())
{
}

ChildProcess::~ChildProcess()
{
    if (_impl->started && _impl->process.state() != QProcess::NotRunning) {
        _impl->kill();
        _impl->process.waitForFinished(KILLED_CHILD_WAIT_MS);
    }
}

bool ChildProcess::start(const QString &program, const QStringList &arguments)
{
    Impl &impl = *_impl;
    QProcess &process = impl.process;
    // A new start is allowed once the previous child has ended; that start's job is replaced
    // below.
    if (impl.started && process.state() != QProcess::NotRunning) {
        impl.error_string = QStringLiteral("A child is already running.");
        return false;
    }
    impl.output_bytes.clear();
    impl.error_bytes.clear();
    impl.error_string.clear();
    // Clears any creation changes left from before, so only the ones added below apply to this
    // start.
    process.setCreateProcessArgumentsModifier({});
    // Suspended until it is inside its job, so that nothing it starts escapes the job.
    impl.job = std::make_unique<wincore::ChildJob>();
    PROCESS_INFORMATION *created = nullptr;
    // Records the PROCESS_INFORMATION the system fills in, so that adopt gets the child's process
    // and thread handles.
    add_creation_change(process, [&created](QProcess::CreateProcessArguments *arguments) {
        arguments->flags |= CREATE_SUSPENDED;
        created = arguments->processInformation;
    });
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
    // Example: output Capture, error Inherit and not merged gives ForwardedErrorChannel: output is
    // read here, and error goes to this process's own stream.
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
    // An empty name clears any earlier redirection; with merged set, error follows output, so its
    // own Discard is ignored.
    process.setStandardOutputFile(_settings.output == Stream::Discard ? QProcess::nullDevice() : QString());
    process.setStandardErrorFile(_settings.error == Stream::Discard && !_settings.merged ? QProcess::nullDevice()
                                                                                         : QString());
    // When output is not captured, reads come from the error channel, so waitForReadyRead wakes
    // for error text.
    process.setReadChannel(_settings.output == Stream::Capture ? QProcess::StandardOutput : QProcess::StandardError);
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // Only a child that started counts: one that did not has not "ended" either.
    impl.started = process.waitForStarted(-1);
    // The changes were for this start only, and one of them refers to a local.
    process.setCreateProcessArgumentsModifier({});
    if (!impl.started) {
        impl.error_string = QStringLiteral("Cannot start ") + program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    // A child the job cannot take is killed rather than left running outside it, and the start
    // fails.
    if (created == nullptr || !impl.job->adopt(created->hProcess, created->hThread)) {
        process.kill();
        process.waitForFinished(KILLED_CHILD_WAIT_MS);
        impl.started = false;
        impl.error_string = QStringLiteral("Cannot start ") + program;
        return false;
    }
    return true;
}

QString ChildProcess::error_string() const
{
    return _impl->error_string;
}

bool ChildProcess::wait_for_output(int timeout_ms)
{
    Impl &impl = *_impl;
    // Output already buffered, or an ended child, answers at once without waiting.
    if (impl.collect() || impl.ended()) {
        return true;
    }
    impl.process.waitForReadyRead(timeout_ms);
    // waitForReadyRead's result is not used; what collect finds decides the answer.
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
        // A negative timeout means no limit. Example: with 250 ms, the waits are about 100, 100
        // and 50 ms, then false after a last read.
        const qint64 left = timeout_ms < 0 ? 100 : timeout_ms - clock.elapsed();
        if (left <= 0) {
            impl.collect();
            return false;
        }
        impl.process.waitForFinished(static_cast<int>(qMin<qint64>(left, 100)));
        impl.collect();
    }
    // Picks up output that arrived between the last read and the end.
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
        _impl->kill();
    }
}

QByteArray ChildProcess::take_standard_output()
{
    _impl->collect();
    // Hands out everything gathered so far and leaves the buffer empty, so a later call returns
    // only newer output.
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
    // Gives -1 both for a crash and while the child is not yet ended; crashed tells these apart.
    return _impl->ended() && _impl->process.exitStatus() == QProcess::NormalExit ? _impl->process.exitCode() : -1;
}

}  // namespace velmora::platform
