// Cancel All with a full pool of running FFmpeg jobs, through a real main window (offscreen):
// how long after the press until no child process of this program is left, how long until
// the run has ended in the window, and whether anything is left in the output folder.
// Run by bench/cancelall.sh on its own fixtures:
//   cancelall FOLDER [REPETITIONS] [TARGET]
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/splitbuttonpart.h"
#include "rows/filerow.h"
#include "rows/previewmaker.h"
#include "settingsstore/settingsstore.h"

#include "bench/benchsetup.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace velmora;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int POLL_MS = 5;
// How long the full pool keeps encoding before the press, so every child is past its start.
constexpr int ENCODING_BEFORE_PRESS_MS = 1000;
constexpr int START_TIMEOUT_MS = 120000;
constexpr int END_TIMEOUT_MS = 60000;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ChildCount
{
    int all = 0;
    int ffmpeg = 0;  // named "ffmpeg": conversions and frame grabs, not ffprobe
};

// Children of this process, zombies included (a child counts until it is reaped). The kernel
// here has no /proc/<pid>/task/<tid>/children, so every /proc/<pid>/stat is read; plain
// system calls keep a scan cheap enough to repeat every few milliseconds.
ChildCount children_of_self()
{
    static const pid_t self = ::getpid();
    ChildCount count;
    DIR *proc = ::opendir("/proc");
    if (proc == nullptr) {
        return count;
    }
    char path[300];  // "/proc/" + a name of up to 255 bytes + "/stat"
    char stat[512];
    while (const dirent *entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
            continue;
        }
        std::snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;  // ended meanwhile
        }
        const ssize_t length = ::read(fd, stat, sizeof stat - 1);
        ::close(fd);
        if (length <= 0) {
            continue;
        }
        stat[length] = '\0';
        // "pid (comm) state ppid ...": comm may hold spaces and parentheses, so the last ')'.
        const char *open_paren = std::strchr(stat, '(');
        const char *close_paren = std::strrchr(stat, ')');
        if (open_paren == nullptr || close_paren == nullptr || close_paren[1] == '\0') {
            continue;
        }
        char state = 0;
        int parent = 0;
        if (std::sscanf(close_paren + 1, " %c %d", &state, &parent) != 2 || parent != self) {
            continue;
        }
        ++count.all;
        const std::string comm(open_paren + 1, close_paren);
        if (comm == "ffmpeg") {
            ++count.ffmpeg;
        }
    }
    ::closedir(proc);
    return count;
}

// Runs the event loop until done() holds or timeout_ms pass; false on time-out.
bool spin_until(const std::function<bool()> &done, int timeout_ms)
{
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (ms_since(start) > timeout_ms) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(POLL_MS, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QStringList entries_of(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cancelall FOLDER [REPETITIONS] [TARGET]\n");
        return 2;
    }
    const bench::PrivateSettings settings;
    QApplication app(argc, argv);
    settings.apply();

    const QString input_folder = QString::fromLocal8Bit(argv[1]);
    const int repetitions = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    const QString target = argc > 3 ? QString::fromLocal8Bit(argv[3]).toUpper() : QStringLiteral("WEBM");
    QTemporaryDir output_root;
    const QString output_dir = output_root.filePath(QStringLiteral("out"));

    // The window reads its output folder from the store when it is built; no finish action
    // or sound may reach the machine.
    // The window takes a stored output folder only when it exists.
    bench::store_run_settings(output_dir);

    QStringList paths;
    const QDir folder(input_folder);
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        paths << folder.filePath(name);
    }

    const bench::QuietServices services;
    ConverterUI window(services.window());
    if (!bench::show_quiet_window(window, output_dir)) {
        return 1;
    }

    const int workers = window.executor()->maxThreadCount();
    FileList *list = window.file_list();
    window.add_files(paths);
    spin_until([list] { return list->pending_count() == 0; }, START_TIMEOUT_MS);
    for (FileRow *row : list->rows()) {
        row->item().fmt.set(target);
    }
    // The thumbnails' frame grabs are FFmpeg children too: they must be over first.
    services.previews().wait_for_idle(START_TIMEOUT_MS);
    spin_until([] { return children_of_self().all == 0; }, START_TIMEOUT_MS);

    fluent::PrimarySplitPushButton *action = window.main_page()->btn_convert_all();
    const QString cancel_caption = window._t(QStringLiteral("cancel_all"));
    QTextStream out(stdout);
    out << "files " << paths.size() << ", target " << target << ", pool of " << workers << " workers, " << repetitions
        << " repetitions\n";
    out.flush();

    std::vector<double> gone_times;
    std::vector<double> end_times;
    int leftovers_total = 0;
    bool all_valid = true;
    for (int rep = 1; rep <= repetitions; ++rep) {
        QDir(output_dir).removeRecursively();
        QDir().mkpath(output_dir);
        window._run_all(false);
        const bool full = spin_until([workers] { return children_of_self().ffmpeg >= workers; }, START_TIMEOUT_MS);
        spin_until([] { return false; }, ENCODING_BEFORE_PRESS_MS);
        const ChildCount before = children_of_self();
        const int being_written = static_cast<int>(entries_of(output_dir).size());
        if (!full || before.ffmpeg < workers || action->text() != cancel_caption) {
            out << "run " << rep << ": the pool never filled (" << before.ffmpeg << " FFmpeg children, caption \""
                << action->text() << "\")\n";
            all_valid = false;
        }

        // A separate thread watches /proc so the event loop keeps delivering the results.
        std::atomic<bool> watching {true};
        std::atomic<double> gone_ms {-1};
        const Clock::time_point pressed = Clock::now();
        std::thread watcher([&watching, &gone_ms, pressed] {
            while (watching.load()) {
                if (children_of_self().all == 0) {
                    gone_ms.store(ms_since(pressed));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
            }
        });
        action->mainPart()->click();
        const RunState &state = window.run_state();
        const bool ended = spin_until([&state] { return state._active_jobs == 0; }, END_TIMEOUT_MS);
        const double end_ms = ms_since(pressed);
        spin_until([&gone_ms] { return gone_ms.load() >= 0; }, END_TIMEOUT_MS);
        watching.store(false);
        watcher.join();

        const QStringList left = entries_of(output_dir);
        leftovers_total += static_cast<int>(left.size());
        gone_times.push_back(gone_ms.load());
        end_times.push_back(end_ms);
        out << "run " << rep << ": " << before.ffmpeg << " FFmpeg children running, " << being_written
            << " files being written; all children gone " << qRound(gone_ms.load()) << " ms after the press, run ended "
            << qRound(end_ms) << " ms after" << (ended ? "" : " (not ended)") << "; failures " << state._fail_count
            << " of " << paths.size() << "; left in the output folder: " << left.size() << (left.isEmpty() ? "" : " (")
            << left.join(QStringLiteral(", ")) << (left.isEmpty() ? "" : ")") << "\n";
        out.flush();
        all_valid = all_valid && ended && gone_ms.load() >= 0;
    }

    const double worst = *std::max_element(gone_times.begin(), gone_times.end());
    out << "children gone: median " << qRound(median(gone_times)) << " ms, max " << qRound(worst)
        << " ms (goal 500 ms)\n"
        << "run ended:     median " << qRound(median(end_times)) << " ms, max "
        << qRound(*std::max_element(end_times.begin(), end_times.end())) << " ms\n"
        << "leftover files in all runs: " << leftovers_total << " (goal 0)\n"
        << "load " <<
        [] {
            QFile load(QStringLiteral("/proc/loadavg"));
            return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll().split(' ').value(0)) : QString();
        }()
        << "\n";
    out.flush();
    return all_valid && worst <= 500 && leftovers_total == 0 ? 0 : 1;
}
