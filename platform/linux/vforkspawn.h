#pragma once

#include <QByteArray>
#include <QStringList>

#include <sys/types.h>

// Starting a child with vfork, for platform::ChildProcess on Linux.
namespace velmora::platform::linux_spawn {

constexpr int NO_FD = -1;

// A file descriptor this object closes; moves, never copies.
class OwnedFd final
{
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd)
        : _fd(fd)
    {
    }
    ~OwnedFd() { reset(); }
    OwnedFd(OwnedFd &&other) noexcept
        : _fd(other.release())
    {
    }
    OwnedFd &operator=(OwnedFd &&other) noexcept
    {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd != NO_FD; }
    int release()
    {
        const int fd = _fd;
        _fd = NO_FD;
        return fd;
    }
    void reset(int fd = NO_FD);

private:
    int _fd = NO_FD;
};

// Both ends of a close-on-exec pipe, above the three standard descriptors.
struct Pipe
{
    OwnedFd read;
    OwnedFd write;

    // False, with errno set, when no pipe could be made.
    static bool make(Pipe &pipe);
};

// The null device, open for reading and writing, above the standard descriptors; invalid
// (errno set) when it cannot be opened.
OwnedFd open_null_device();

struct SpawnRequest
{
    QByteArray path;
    QStringList arguments;
    int stdin_fd = NO_FD;
    int stdout_fd = NO_FD;  // NO_FD: the parent's own stream
    int stderr_fd = NO_FD;
    int niceness = -1;  // -1: the starting thread's
};

// Starts the request's program with vfork and returns its pid, or -1 with errno set when it
// could not be started (exec failed, or no process could be made). The child dies (SIGKILL)
// when the calling thread ends, starts with every signal handler at its default (SIGPIPE too)
// and the calling thread's signal mask, and runs with the environment of this process.
pid_t spawn(const SpawnRequest &request);

}  // namespace velmora::platform::linux_spawn
