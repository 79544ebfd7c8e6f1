#include "platform/childprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace velmora::platform {

namespace {

constexpr int BACKGROUND_NICENESS = 10;
constexpr int WORKER_NICENESS_STEP = 5;
// Without a process file descriptor to wait on, the end is looked for this often.
constexpr int REAP_POLL_MS = 10;
constexpr int NO_FD = -1;

qint64 monotonic_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void close_fd(int &fd)
{
    if (fd != NO_FD) {
        ::close(fd);
        fd = NO_FD;
    }
}

// Moves a descriptor above the three standard ones: a program started with one of them closed
// gets it back from pipe() or open(), and the child's dup2 onto 0-2 would then clash.
int above_standard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// Everything the child needs, made before the vfork: between vfork and exec the child may
// not allocate or take a lock, since it runs in the parent's memory.
struct SpawnRequest
{
    const char *path = nullptr;
    char *const *argv = nullptr;
    char *const *envp = nullptr;
    int stdin_fd = NO_FD;
    int stdout_fd = NO_FD;  // NO_FD: the parent's own
    int stderr_fd = NO_FD;
    bool background = false;
    pid_t parent = 0;
    const sigset_t *parent_mask = nullptr;
    // A child that cannot exec writes its errno here. A pipe, not shared memory: under
    // ThreadSanitizer vfork is a plain fork.
    int error_report_fd = NO_FD;
};

[[noreturn]] void child_failed(const SpawnRequest &request)
{
    const int error = errno;
    while (::write(request.error_report_fd, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

[[noreturn]] void run_child(const SpawnRequest &request)
{
    // Async-signal-safe calls only. A handler of the parent would run here on the parent's
    // memory: every handled signal goes back to its default before the mask is opened again.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, nullptr, &action) != 0) {
            continue;
        }
        // SIGPIPE too, which Qt ignores for its sockets: a child writing into a closed pipe
        // ends, as under QProcess.
        if (action.sa_handler != SIG_DFL && (action.sa_handler != SIG_IGN || signal == SIGPIPE)) {
            action = {};
            action.sa_handler = SIG_DFL;
            ::sigaction(signal, &action, nullptr);
        }
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (request.background) {
        ::setpriority(PRIO_PROCESS, 0, BACKGROUND_NICENESS);
    }
    // A parent that died before the request was made sends no signal any more; the child
    // has been adopted by then, so it ends here instead of running unwatched.
    if (::getppid() != request.parent) {
        ::_exit(127);
    }
    if (::dup2(request.stdin_fd, STDIN_FILENO) < 0
        || (request.stdout_fd != NO_FD && ::dup2(request.stdout_fd, STDOUT_FILENO) < 0)
        || (request.stderr_fd != NO_FD && ::dup2(request.stderr_fd, STDERR_FILENO) < 0)) {
        child_failed(request);
    }
    ::pthread_sigmask(SIG_SETMASK, request.parent_mask, nullptr);
    ::execve(request.path, request.argv, request.envp);
    child_failed(request);
}

// Kept apart so that nothing of the caller's frame is live across the vfork.
pid_t vfork_child(const SpawnRequest &request)
{
    const pid_t pid = ::vfork();
    if (pid == 0) {
        run_child(request);
    }
    return pid;
}

}  // namespace

struct ChildProcess::Impl
{
    pid_t pid = 0;  // 0: none running
    int pidfd = NO_FD;  // readable once the child has ended
    int output_fd = NO_FD;
    int error_fd = NO_FD;
    QByteArray output_bytes;
    QByteArray error_bytes;
    bool finished = false;
    int status = 0;
    QString error_string;

    ~Impl()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            reap(true);
        }
        close_fd(output_fd);
        close_fd(error_fd);
    }

    // Reads what a pipe holds now; closes it at its end.
    bool drain(int &fd, QByteArray &into)
    {
        bool got = false;
        char buffer[65536];
        while (fd != NO_FD) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count > 0) {
                into.append(buffer, static_cast<int>(count));
                got = true;
            } else if (count == 0) {
                close_fd(fd);
            } else if (errno != EINTR) {
                if (errno != EAGAIN) {
                    close_fd(fd);
                }
                break;
            }
        }
        return got;
    }

    bool drain_all()
    {
        const bool output_read = drain(output_fd, output_bytes);
        const bool error_read = drain(error_fd, error_bytes);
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
        close_fd(output_fd);
        close_fd(error_fd);
        close_fd(pidfd);
        // A child whose end was lost (waitpid failed) counts as killed.
        status = reaped == pid ? child_status : SIGKILL;
        pid = 0;
        finished = true;
        return true;
    }

    // One round of waiting: true when output was read or the child ended; false on time out.
    bool pump(qint64 deadline_ms, bool return_on_output)
    {
        for (;;) {
            if (pid <= 0) {
                return true;
            }
            pollfd fds[3];
            nfds_t count = 0;
            for (const int fd : {output_fd, error_fd, pidfd}) {
                if (fd != NO_FD) {
                    fds[count++] = {fd, POLLIN, 0};
                }
            }
            // Without a process descriptor, poll wakes up now and then to look for the end.
            const qint64 longest = pidfd == NO_FD ? REAP_POLL_MS : std::numeric_limits<int>::max();
            const qint64 left = deadline_ms < 0 ? longest : std::max<qint64>(0, deadline_ms - monotonic_ms());
            const int wait_ms = deadline_ms < 0 && pidfd != NO_FD ? -1 : static_cast<int>(std::min(left, longest));
            const int ready = ::poll(fds, count, wait_ms);
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            const bool read_something = drain_all();
            if (reap(false)) {
                return true;
            }
            if (read_something && return_on_output) {
                return true;
            }
            if (deadline_ms >= 0 && monotonic_ms() >= deadline_ms) {
                return false;
            }
        }
    }

    static qint64 deadline(int timeout_ms) { return timeout_ms < 0 ? -1 : monotonic_ms() + timeout_ms; }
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

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> argument_bytes;
    argument_bytes.reserve(static_cast<size_t>(arguments.size()) + 1);
    argument_bytes.push_back(path);
    for (const QString &argument : arguments) {
        argument_bytes.push_back(argument.toLocal8Bit());
    }
    std::vector<char *> argv;
    argv.reserve(argument_bytes.size() + 1);
    for (QByteArray &argument : argument_bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // The child's ends: the null device, a pipe, or the parent's own stream (NO_FD).
    int null_fd = above_standard(::open("/dev/null", O_RDWR | O_CLOEXEC));
    int output_pipe[2] = {NO_FD, NO_FD};
    int error_pipe[2] = {NO_FD, NO_FD};
    int report_pipe[2] = {NO_FD, NO_FD};
    const auto make_pipe = [](int (&ends)[2]) {
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return false;
        }
        ends[0] = above_standard(ends[0]);
        ends[1] = above_standard(ends[1]);
        return ends[0] >= 0 && ends[1] >= 0;
    };
    const bool capture_output = _settings.output == Stream::Capture;
    const bool capture_error = _settings.error == Stream::Capture && !_settings.merged;
    bool ready = null_fd >= 0 && make_pipe(report_pipe);
    ready = ready && (!capture_output || make_pipe(output_pipe));
    ready = ready && (!capture_error || make_pipe(error_pipe));
    const int start_errno = errno;
    const auto close_all = [&] {
        close_fd(null_fd);
        for (int &fd : output_pipe) {
            close_fd(fd);
        }
        for (int &fd : error_pipe) {
            close_fd(fd);
        }
        for (int &fd : report_pipe) {
            close_fd(fd);
        }
    };
    if (!ready) {
        close_all();
        impl.error_string = QStringLiteral("Cannot start ") + program + QStringLiteral(": ")
                            + QString::fromLocal8Bit(std::strerror(start_errno));
        return false;
    }

    const auto child_end = [&](Stream stream, int pipe_end) {
        switch (stream) {
        case Stream::Capture:
            return pipe_end;
        case Stream::Discard:
            return null_fd;
        case Stream::Inherit:
            break;
        }
        return NO_FD;
    };
    SpawnRequest request;
    request.path = path.constData();
    request.argv = argv.data();
    request.envp = environ;
    request.stdin_fd = null_fd;
    request.stdout_fd = child_end(_settings.output, output_pipe[1]);
    request.stderr_fd = _settings.merged ? request.stdout_fd : child_end(_settings.error, error_pipe[1]);
    request.background = _settings.background;
    request.parent = ::getpid();
    request.error_report_fd = report_pipe[1];

    // No signal may reach the child before it has reset the parent's handlers.
    sigset_t all;
    sigset_t parent_mask;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &parent_mask);
    request.parent_mask = &parent_mask;
    const pid_t pid = vfork_child(request);
    const int vfork_errno = errno;
    ::pthread_sigmask(SIG_SETMASK, &parent_mask, nullptr);

    close_fd(null_fd);
    close_fd(output_pipe[1]);
    close_fd(error_pipe[1]);
    close_fd(report_pipe[1]);
    // Empty once the child has exec'd (the pipe closes on exec); its errno when it could not.
    int exec_errno = 0;
    if (pid > 0) {
        ssize_t count = 0;
        do {
            count = ::read(report_pipe[0], &exec_errno, sizeof exec_errno);
        } while (count < 0 && errno == EINTR);
        if (count != static_cast<ssize_t>(sizeof exec_errno)) {
            exec_errno = 0;
        }
    }
    close_fd(report_pipe[0]);
    impl.output_fd = output_pipe[0];
    impl.error_fd = error_pipe[0];
    const auto fail = [&](int error) {
        close_fd(impl.output_fd);
        close_fd(impl.error_fd);
        impl.error_string = QStringLiteral("Cannot start ") + program + QStringLiteral(": ")
                            + QString::fromLocal8Bit(std::strerror(error));
        return false;
    };
    if (pid < 0) {
        return fail(vfork_errno);
    }
    if (exec_errno != 0) {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        return fail(exec_errno);
    }
    impl.pid = pid;
    for (const int fd : {impl.output_fd, impl.error_fd}) {
        if (fd != NO_FD) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    // Kernels before 5.3 have none; the end is then looked for every few milliseconds.
    impl.pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (impl.pidfd < 0) {
        impl.pidfd = NO_FD;
    } else {
        ::fcntl(impl.pidfd, F_SETFD, FD_CLOEXEC);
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
    return _impl->pump(Impl::deadline(timeout_ms), true);
}

bool ChildProcess::wait_for_finished(int timeout_ms)
{
    if (_impl->pid <= 0) {
        return _impl->finished;
    }
    const qint64 deadline = Impl::deadline(timeout_ms);
    while (_impl->pid > 0) {
        if (!_impl->pump(deadline, false)) {
            return false;
        }
    }
    return true;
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

namespace {

// PCI class 0x03xxxx is a display controller; the vendor id names the maker the way the
// Windows controller names do ("NVIDIA GeForce ...", "AMD Radeon ...").
QString vendorName(const QString &vendor_id)
{
    if (vendor_id == QLatin1String("0x10de")) {
        return QStringLiteral("nvidia");
    }
    if (vendor_id == QLatin1String("0x1002")) {
        return QStringLiteral("amd radeon");
    }
    if (vendor_id == QLatin1String("0x8086")) {
        return QStringLiteral("intel");
    }
    return QStringLiteral("vendor ") + vendor_id;
}

QString readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.read(64)).trimmed().toLower();
}

}  // namespace

void lower_current_thread_priority()
{
    // Linux keeps a niceness per thread; PRIO_PROCESS with a thread id sets this thread's only.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, thread);
    // Never raised: a thread already at the background level or below stays where it is.
    if (errno == 0 && current < BACKGROUND_NICENESS) {
        ::setpriority(PRIO_PROCESS, thread, std::min(current + WORKER_NICENESS_STEP, BACKGROUND_NICENESS));
    }
}

void hide_child_window(QProcess &)
{
}

QString graphics_controller_names()
{
    const QDir devices(QStringLiteral("/sys/bus/pci/devices"));
    QStringList names;
    const QStringList entries = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QString folder = devices.filePath(entry);
        if (!readSmallFile(folder + QStringLiteral("/class")).startsWith(QLatin1String("0x03"))) {
            continue;
        }
        names << vendorName(readSmallFile(folder + QStringLiteral("/vendor")));
    }
    return names.join(QLatin1Char('\n'));
}

QString executable_file_name(const QString &base_name)
{
    return base_name;
}

}  // namespace velmora::platform
