#include "platform/childprocess.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

constexpr int BACKGROUND_NICENESS = 10;
constexpr int WORKER_NICENESS_STEP = 5;

}  // namespace

ChildProcess::ChildProcess(QObject *parent)
    : QProcess(parent)
    , _parent_pid(::getpid())
{
}

void ChildProcess::set_background(bool background)
{
    _background = background;
}

void ChildProcess::setupChildProcess()
{
    // Async-signal-safe calls only: the child of a threaded program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (_background) {
        ::setpriority(PRIO_PROCESS, 0, BACKGROUND_NICENESS);
    }
    // A parent that died before the request was made sends no signal any more; the child
    // has been adopted by then, so it ends here instead of running unwatched.
    if (::getppid() != static_cast<pid_t>(_parent_pid)) {
        ::_exit(127);
    }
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
