// One batch converted through a real main window (offscreen), the way a user runs it: the
// files are added, Convert All is pressed as soon as the rows are listed, and the run ends
// when the window's last job has reported. bench/window_vs_cli.sh times velmora-cli on the
// same files against it. Prints one line of figures:
//   window_ms      from adding the files to the end of the run
//   run_ms         from Convert All to the end of the run
//   gap_ms         the longest gap between ticks of a 5 ms timer while the run lasts
//   posted_ms      the longest delay of an event posted at a tick before it was handled
//   press_ms       how long the Convert All call itself blocks the loop
//   cpu_ms         this process's own processor time over window_ms (FFmpeg not included)
//   ok, failed     the results of the run
//   a11y           1 when an accessibility bridge was listening (every change is announced)
// Usage: window_vs_cli FOLDER OUTPUT_FOLDER TARGET [--thumbnails-first]
// --thumbnails-first presses Convert All only once every thumbnail is made, which separates
// the run's own cost from that of the frame grabs made meanwhile. VELMORA_BENCH_GAPS=1 prints
// every gap over 20 ms with its time.
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "rows/filerow.h"
#include "rows/previewmaker.h"
#include "settingsstore/settingsstore.h"

#include "bench/benchsetup.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <unistd.h>

using namespace velmora;

namespace {

constexpr int TICK_MS = 5;
constexpr qint64 TIMEOUT_MS = 600000;

// utime + stime of this process alone, in milliseconds.
qint64 own_cpu_ms()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

qint64 thread_cpu_ms()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_vs_cli FOLDER OUTPUT_FOLDER TARGET [--thumbnails-first]\n");
        return 2;
    }
    const bench::PrivateSettings settings;
    QApplication app(argc, argv);
    settings.apply();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString output_dir = QString::fromLocal8Bit(argv[2]);
    const QString target = QString::fromLocal8Bit(argv[3]).toUpper();
    // The window takes a stored output folder only when it exists.
    bench::store_run_settings(output_dir);

    QStringList paths;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        paths << folder.filePath(name);
    }

    const bench::QuietServices services;
    ConverterUI window(services.window());
    if (!bench::show_quiet_window(window, output_dir)) {
        return 1;
    }

    FileList *list = window.file_list();
    // Every gap over 20 ms on standard error, with its time: where the loop stalls.
    const bool show_gaps = qEnvironmentVariableIsSet("VELMORA_BENCH_GAPS");
    const bool thumbnails_first = argc > 4 && QByteArray(argv[4]) == "--thumbnails-first";
    const RunState &state = window.run_state();
    QElapsedTimer clock;
    qint64 last_tick_ms = 0;
    qint64 last_thread_ms = 0;
    qint64 worst_gap_ms = 0;
    qint64 worst_posted_ms = 0;
    qint64 run_started_ms = -1;
    qint64 run_ended_ms = -1;
    qint64 press_ms = -1;  // how long _run_all itself blocks
    bool measuring = false;  // gaps count from Convert All to the end of the run
    QEventLoop loop;

    // One 5 ms timer drives the harness too: it presses Convert All once every row is
    // listed, and ends the loop once the run is over.
    QTimer ticker;
    ticker.setInterval(TICK_MS);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        const qint64 now = clock.elapsed();
        if (measuring) {
            worst_gap_ms = std::max(worst_gap_ms, now - last_tick_ms);
            // The user-interface thread's own processor time during the gap tells our work from
            // waiting for a processor.
            const qint64 thread_ms = thread_cpu_ms();
            if (show_gaps && now - last_tick_ms > 20) {
                std::fprintf(stderr, "gap %lld ms ending %lld ms after Convert All, %lld ms of it working\n",
                             now - last_tick_ms, now - run_started_ms, thread_ms - last_thread_ms);
            }
            last_thread_ms = thread_ms;
            QMetaObject::invokeMethod(
                &window,
                [&clock, &worst_posted_ms, &measuring, now] {
                    if (measuring) {
                        worst_posted_ms = std::max(worst_posted_ms, clock.elapsed() - now);
                    }
                },
                Qt::QueuedConnection);
        }
        last_tick_ms = now;
        if (run_started_ms < 0 && list->pending_count() == 0
            && (!thumbnails_first || services.previews().wait_for_idle(0))) {
            for (FileRow *row : list->rows()) {
                row->item().fmt.set(target);
            }
            // The press itself blocks the loop too: it counts as a gap.
            run_started_ms = clock.elapsed();
            last_tick_ms = run_started_ms;
            last_thread_ms = thread_cpu_ms();
            measuring = true;
            window._run_all(false);
            press_ms = clock.elapsed() - run_started_ms;
        } else if (run_started_ms >= 0 && state._active_jobs == 0) {
            run_ended_ms = now;
            measuring = false;
            loop.quit();
        } else if (now > TIMEOUT_MS) {
            loop.quit();
        }
    });

    const qint64 cpu_before_ms = own_cpu_ms();
    clock.start();
    window.add_files(paths);
    ticker.start();
    loop.exec();
    ticker.stop();
    const qint64 cpu_ms = own_cpu_ms() - cpu_before_ms;

    const int ok = static_cast<int>(state._converted_paths.size());
    QTextStream out(stdout);
    out << "window_ms=" << run_ended_ms << " run_ms=" << (run_ended_ms - run_started_ms) << " gap_ms=" << worst_gap_ms
        << " posted_ms=" << worst_posted_ms << " press_ms=" << press_ms << " cpu_ms=" << cpu_ms << " ok=" << ok
        << " failed=" << state._fail_count << " workers=" << window.executor()->maxThreadCount()
        << " a11y=" << (QAccessible::isActive() ? 1 : 0) << "\n";
    out.flush();
    return run_ended_ms >= 0 && ok == paths.size() ? 0 : 1;
}
