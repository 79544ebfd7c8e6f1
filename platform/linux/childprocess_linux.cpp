#include "platform/childprocess.h"

#include "platform/linux/niceness.h"
#include "platform/linux/vforkspawn.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

using linux_spawn::NO_FD;
using linux_spawn::OwnedFd;
using linux_spawn::Pipe;

// Without a process file descriptor to wait on, the end is looked for this often.
constexpr int REAP_POLL_MS = 10;
// How long going away waits for a killed child: one stuck in the kernel (a dead network
// mount) cannot end at all, and is then left to the system rather than hang its thread.
constexpr int KILLED_CHILD_WAIT_MS = 10000;

qint64 monotonic_ms()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 deadline_after(int timeout_ms)
{
    return timeout_ms < 0 ? -1 : monotonic_ms() + timeout_ms;
}

// Reads what a pipe holds now into `into`; closes the pipe at its end. True when it read.
bool drain(OwnedFd &fd, QByteArray &into)
{
    bool got = false;
    char buffer[65536];
    while (fd.valid()) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<int>(count));
            got = true;
        } else if (count == 0) {
            fd.reset();
        } else if (errno != EINTR) {
            if (errno != EAGAIN) {
                fd.reset();
            }
            break;
        }
    }
    return got;
}

void set_non_blocking(const OwnedFd &fd)
{
    if (fd.valid()) {
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
    }
}

}  // namespace

struct ChildProcess::Impl
{
    pid_t pid = 0;  // 0: none running
    OwnedFd pidfd;  // readable once the child has ended
    OwnedFd output;
    OwnedFd error;
    QByteArray output_bytes;
    QByteArray error_bytes;
    bool finished = false;
    int status = 0;
    QString error_string;

    ~Impl()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            pump(monotonic_ms() + KILLED_CHILD_WAIT_MS, false);
        }
    }

    bool drain_all()
    {
        const bool output_read = drain(output, output_bytes);
        const bool error_read = drain(error, error_bytes);
        return output_read || error_read;
    }

    // Collects the child's end; with block, waits for it.
    bool reap(bool block)
    {
        int child_status = 0;
        pid_t reaped = 0;
        do {
            reaped = ::waitpid(pid, &child_status, block ? 0 : WNOHANG);
        } while (reaped < 0 && errno == EINTR);
        if (reaped == 0) {
            return false;
        }
        // What the child wrote before it ended is in the pipes: read it all, then let go of
        // them even if a grandchild still holds their other end.
        drain_all();
        output.reset();
        error.reset();
        pidfd.reset();
        // A child whose end was lost (waitpid failed) counts as killed.
        status = reaped == pid ? child_status : SIGKILL;
        pid = 0;
        finished = true;
        return true;
    }

    // Waits until output was read (when asked) or the child ended: true; false on time out.
    bool pump(qint64 deadline_ms, bool return_on_output)
    {
        while (pid > 0) {
            pollfd fds[3];
            nfds_t count = 0;
            for (const OwnedFd *fd : {&output, &error, &pidfd}) {
                if (fd->valid()) {
                    fds[count++] = {fd->get(), POLLIN, 0};
                }
            }
            // Without a process descriptor, poll wakes up now and then to look for the end.
            const qint64 longest = pidfd.valid() ? std::numeric_limits<int>::max() : REAP_POLL_MS;
            const qint64 left = deadline_ms < 0 ? longest : std::max<qint64>(0, deadline_ms - monotonic_ms());
            const int wait_ms = deadline_ms < 0 && pidfd.valid() ? -1 : static_cast<int>(std::min(left, longest));
            if (::poll(fds, count, wait_ms) < 0 && errno != EINTR) {
                return false;
            }
            const bool read_something = drain_all();
            if (reap(false) || (read_something && return_on_output)) {
                return true;
            }
            if (deadline_ms >= 0 && monotonic_ms() >= deadline_ms) {
                return false;
            }
        }
        return true;
    }
};

ChildProcess::ChildProcess()
    : _impl(std::make_unique<Impl>())
{
}

ChildProcess::~ChildProcess() = default;

bool ChildProcess::start(const QString &program, const QStringList &arguments)
{
    Impl &impl = *_impl;
    if (impl.pid > 0) {
        impl.error_string = QStringLiteral("A child is already running.");
        return false;
    }
    impl.finished = false;
    impl.status = 0;
    impl.output_bytes.clear();
    impl.error_bytes.clear();
    impl.error_string.clear();
    const auto fail = [&impl, &program](int error) {
        impl.error_string = QStringLiteral("Cannot start ") + program + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(error));
        return false;
    };

    // The child's ends: the null device, a pipe, or the parent's own stream (NO_FD).
    const OwnedFd null_device = linux_spawn::open_null_device();
    Pipe output_pipe;
    Pipe error_pipe;
    const bool capture_output = _settings.output == Stream::Capture;
    const bool capture_error = _settings.error == Stream::Capture && !_settings.merged;
    if (!null_device.valid() || (capture_output && !Pipe::make(output_pipe))
        || (capture_error && !Pipe::make(error_pipe))) {
        return fail(errno);
    }
    const auto child_end = [&null_device](Stream stream, const Pipe &pipe) {
        switch (stream) {
        case Stream::Capture:
            return pipe.write.get();
        case Stream::Discard:
            return null_device.get();
        case Stream::Inherit:
            break;
        }
        return NO_FD;
    };
    linux_spawn::SpawnRequest request;
    request.path = QFile::encodeName(program);
    request.arguments = arguments;
    request.stdin_fd = null_device.get();
    request.stdout_fd = child_end(_settings.output, output_pipe);
    request.stderr_fd = _settings.merged ? request.stdout_fd : child_end(_settings.error, error_pipe);
    // Never above the starting thread's own priority: a background child of a thread that
    // already runs lower stays lower still.
    request.niceness = _settings.background ? std::max(niceness::of_current_thread(), niceness::BACKGROUND) : -1;
    const pid_t pid = linux_spawn::spawn(request);
    if (pid < 0) {
        return fail(errno);
    }

    impl.pid = pid;
    impl.output = std::move(output_pipe.read);
    impl.error = std::move(error_pipe.read);
    set_non_blocking(impl.output);
    set_non_blocking(impl.error);
    // Kernels before 5.3 have none; the end is then looked for every few milliseconds.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
        impl.pidfd.reset(pidfd);
    }
    return true;
}

QString ChildProcess::error_string() const
{
    return _impl->error_string;
}

bool ChildProcess::wait_for_output(int timeout_ms)
{
    if (_impl->pid <= 0) {
        return _impl->finished;
    }
    return _impl->pump(deadline_after(timeout_ms), true);
}

bool ChildProcess::wait_for_finished(int timeout_ms)
{
    if (_impl->pid <= 0) {
        return _impl->finished;
    }
    return _impl->pump(deadline_after(timeout_ms), false);
}

bool ChildProcess::running() const
{
    return _impl->pid > 0;
}

void ChildProcess::kill()
{
    if (_impl->pid > 0) {
        ::kill(_impl->pid, SIGKILL);
    }
}

QByteArray ChildProcess::take_standard_output()
{
    return std::exchange(_impl->output_bytes, QByteArray());
}

QByteArray ChildProcess::take_standard_error()
{
    return std::exchange(_impl->error_bytes, QByteArray());
}

bool ChildProcess::crashed() const
{
    return _impl->finished && !WIFEXITED(_impl->status);
}

int ChildProcess::exit_code() const
{
    return _impl->finished && WIFEXITED(_impl->status) ? WEXITSTATUS(_impl->status) : -1;
}

}  // namespace velmora::platform
