#include "platform/linux/vforkspawn.h"

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace velmora::platform::linux_spawn {

namespace {

// Moves a descriptor above the three standard ones: a program started with one of them closed
// gets it back from pipe() or open(), and the child's dup2 onto 0-2 would then clash.
int above_standard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(fd);
    errno = error;
    return moved;
}

// Everything the child reads, made before the vfork: between vfork and exec the child may
// not allocate or take a lock, since it runs in the parent's memory.
struct ChildPlan
{
    const char *path = nullptr;
    char *const *argv = nullptr;
    char *const *envp = nullptr;
    int stdin_fd = NO_FD;
    int stdout_fd = NO_FD;
    int stderr_fd = NO_FD;
    int niceness = -1;
    pid_t parent = 0;
    const sigset_t *parent_mask = nullptr;
    // A child that cannot exec writes its errno here. A pipe, not shared memory: under
    // ThreadSanitizer vfork is a plain fork.
    int error_report_fd = NO_FD;
};

[[noreturn]] void child_failed(const ChildPlan &plan)
{
    const int error = errno;
    while (::write(plan.error_report_fd, &error, sizeof error) < 0 && errno == EINTR) { }
    ::_exit(127);
}

[[noreturn]] void run_child(const ChildPlan &plan)
{
    // Async-signal-safe calls only. A handler of the parent would run here on the parent's
    // memory: every handled signal goes back to its default before the mask is opened again.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action
        {
        };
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
    if (plan.niceness >= 0) {
        ::setpriority(PRIO_PROCESS, 0, plan.niceness);
    }
    // A parent that died before the request was made sends no signal any more; the child
    // has been adopted by then, so it ends here instead of running unwatched.
    if (::getppid() != plan.parent) {
        ::_exit(127);
    }
    if (::dup2(plan.stdin_fd, STDIN_FILENO) < 0
        || (plan.stdout_fd != NO_FD && ::dup2(plan.stdout_fd, STDOUT_FILENO) < 0)
        || (plan.stderr_fd != NO_FD && ::dup2(plan.stderr_fd, STDERR_FILENO) < 0)) {
        child_failed(plan);
    }
    ::pthread_sigmask(SIG_SETMASK, plan.parent_mask, nullptr);
    ::execve(plan.path, plan.argv, plan.envp);
    child_failed(plan);
}

// Kept apart so that nothing of the caller's frame is live across the vfork.
pid_t vfork_child(const ChildPlan &plan)
{
    const pid_t pid = ::vfork();
    if (pid == 0) {
        run_child(plan);
    }
    return pid;
}

// What a child that could not exec reported; 0 once the report pipe closed on its exec.
int read_exec_error(int report_fd)
{
    int error = 0;
    ssize_t count = 0;
    do {
        count = ::read(report_fd, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

void OwnedFd::reset(int fd)
{
    if (_fd != NO_FD) {
        ::close(_fd);
    }
    _fd = fd;
}

bool Pipe::make(Pipe &pipe)
{
    int ends[2] = {NO_FD, NO_FD};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    pipe.read.reset(above_standard(ends[0]));
    pipe.write.reset(above_standard(ends[1]));
    return pipe.read.valid() && pipe.write.valid();
}

OwnedFd open_null_device()
{
    return OwnedFd(above_standard(::open("/dev/null", O_RDWR | O_CLOEXEC)));
}

pid_t spawn(const SpawnRequest &request)
{
    std::vector<QByteArray> argument_bytes;
    argument_bytes.reserve(static_cast<size_t>(request.arguments.size()) + 1);
    argument_bytes.push_back(request.path);
    for (const QString &argument : request.arguments) {
        argument_bytes.push_back(argument.toLocal8Bit());
    }
    std::vector<char *> argv;
    argv.reserve(argument_bytes.size() + 1);
    for (QByteArray &argument : argument_bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    Pipe report;
    if (!Pipe::make(report)) {
        return -1;
    }
    ChildPlan plan;
    plan.path = request.path.constData();
    plan.argv = argv.data();
    plan.envp = environ;
    plan.stdin_fd = request.stdin_fd;
    plan.stdout_fd = request.stdout_fd;
    plan.stderr_fd = request.stderr_fd;
    plan.niceness = request.niceness;
    plan.parent = ::getpid();
    plan.error_report_fd = report.write.get();

    // No signal may reach the child before it has reset the parent's handlers.
    sigset_t all;
    sigset_t parent_mask;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &parent_mask);
    plan.parent_mask = &parent_mask;
    const pid_t pid = vfork_child(plan);
    const int vfork_error = errno;
    ::pthread_sigmask(SIG_SETMASK, &parent_mask, nullptr);
    if (pid < 0) {
        errno = vfork_error;
        return -1;
    }

    report.write.reset();
    const int exec_error = read_exec_error(report.read.get());
    if (exec_error != 0) {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) { }
        errno = exec_error;
        return -1;
    }
    return pid;
}

}  // namespace velmora::platform::linux_spawn
