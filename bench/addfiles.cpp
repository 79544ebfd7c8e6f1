// Adds every file of a folder to a real main window at once and reports how the window copes:
// how long add_files blocks, the longest event-loop stall while the rows are built, when the
// first screen of thumbnails shows, the resident memory once every thumbnail is made, and the
// time of sorting and filtering the full list. Run by bench/addfiles.sh on its own fixtures.
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/services.h"
#include "fluent/searchlineedit.h"
#include "rows/filerow.h"
#include "rows/previewmaker.h"
#include "engine/jobs/mediakinds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace velmora;

namespace {

double resident_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
        }
    }
    return -1;
}

// True when every row whose top lies inside the scroll area's viewport shows a picture.
bool first_screen_has_pictures(const ConverterUI &window)
{
    const QScrollArea *scroll = window.main_page()->scroll_area();
    const int bottom = scroll->viewport()->height();
    int rows_seen = 0;
    for (const FileRow *row : window.file_list()->rows()) {
        const QPoint top = row->mapTo(scroll->viewport(), QPoint(0, 0));
        if (top.y() > bottom) {
            break;
        }
        ++rows_seen;
        const QString ext = extension_of(row->item().path);
        if (ext == QLatin1String(".mp3") || ext == QLatin1String(".wav")) {
            continue;  // audio has no picture
        }
        bool has_picture = false;
        for (const QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull()) {
                has_picture = true;
            }
        }
        if (!has_picture) {
            return false;
        }
    }
    return rows_seen > 0;
}

double timed_ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();  // the layout pass that follows belongs to the cost
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: addfiles FOLDER\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    // The kinds interleaved as in a mixed folder (two photos, a video, two photos, an audio
    // file...), so the first screen holds pictures and video frames.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QList<QStringList> kinds {QStringList(), QStringList(), QStringList()};
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        const int kind = name.endsWith(QLatin1String(".mp4")) ? 1 : name.endsWith(QLatin1String(".mp3")) ? 2 : 0;
        kinds[kind] << folder.filePath(name);
    }
    QStringList paths;
    for (int i = 0; !kinds[0].isEmpty() || !kinds[1].isEmpty() || !kinds[2].isEmpty(); ++i) {
        QStringList &next = kinds[i % 3 == 2 ? (i % 6 == 2 ? 1 : 2) : 0];
        if (!next.isEmpty()) {
            paths << next.takeFirst();
        } else {
            for (QStringList &other : kinds) {
                if (!other.isEmpty()) {
                    paths << other.takeFirst();
                    break;
                }
            }
        }
    }
    const ProgramServices services;
    ConverterUI window(services.window());
    window.show();
    QCoreApplication::processEvents();
    const double rss_before = resident_mb();

    // Event-loop latency: a 5 ms timer; a gap between ticks is time the loop could not answer.
    QElapsedTimer clock;
    qint64 last_tick = 0;
    qint64 worst_gap_ms = 0;
    qint64 answering_since_ms = -1;  // first tick after which no gap exceeded 100 ms
    qint64 first_screen_ms = -1;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        const qint64 now = clock.elapsed();
        const qint64 gap = now - last_tick;
        last_tick = now;
        worst_gap_ms = std::max(worst_gap_ms, gap);
        if (gap > 100) {
            answering_since_ms = -1;
        } else if (answering_since_ms < 0) {
            answering_since_ms = now;
        }
        if (first_screen_ms < 0 && first_screen_has_pictures(window)) {
            first_screen_ms = now;
        }
    });

    clock.start();
    window.add_files(paths);
    const qint64 add_call_ms = clock.elapsed();
    last_tick = add_call_ms;
    ticker.start();
    // Without pictures to show (a maker that makes none), waiting ends when the maker is idle.
    while (window.file_list()->pending_count() > 0 || (first_screen_ms < 0 && !services.previews().wait_for_idle(0))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (clock.elapsed() > 120000) {
            break;
        }
    }
    const qint64 all_rows_ms = clock.elapsed();
    ticker.stop();
    const bool idle = services.previews().wait_for_idle(600000);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const qint64 all_pictures_ms = clock.elapsed();
    const double rss_after = resident_mb();

    // Rows far from the view are not shown and make no thumbnail until they come near: scroll
    // through the whole list a page at a time, as a user paging down would, so that every row
    // has been shown and every thumbnail made, then wait for the last pictures.
    QScrollBar *bar = window.main_page()->scroll_area()->verticalScrollBar();
    const int page = std::max(1, window.main_page()->scroll_area()->viewport()->height());
    qint64 worst_scroll_gap_ms = 0;
    last_tick = clock.elapsed();
    QObject::disconnect(&ticker, nullptr, nullptr, nullptr);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        const qint64 now = clock.elapsed();
        worst_scroll_gap_ms = std::max(worst_scroll_gap_ms, now - last_tick);
        last_tick = now;
    });
    ticker.start();
    const qint64 scroll_start_ms = clock.elapsed();
    QVector<QPair<qint64, int>> slow_steps;
    for (int value = 0; value <= bar->maximum() + page; value += page) {
        QElapsedTimer step;
        step.start();
        bar->setValue(value);
        const qint64 set_ms = step.elapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (qEnvironmentVariableIsSet("ADDFILES_TRACE") && step.elapsed() > 50) {
            std::fprintf(stderr, "step at %d: setValue %lld ms, whole %lld ms\n", value, static_cast<long long>(set_ms),
                         static_cast<long long>(step.elapsed()));
        }
    }
    const qint64 scrolled_ms = clock.elapsed() - scroll_start_ms;
    ticker.stop();
    const bool idle_after_scroll = services.previews().wait_for_idle(600000);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double rss_scrolled = resident_mb();
    int rows_with_picture = 0;
    for (const FileRow *row : window.file_list()->rows()) {
        const auto *thumbnail = row->findChild<QLabel *>(QStringLiteral("preview_lbl"));
        if (thumbnail != nullptr && !thumbnail->pixmap(Qt::ReturnByValue).isNull()) {
            ++rows_with_picture;
        }
    }
    bar->setValue(0);
    QCoreApplication::processEvents();

    FileList *list = window.file_list();
    const double sort_name = timed_ms([list] { list->sort_rows(QStringLiteral("name")); });
    const double sort_size = timed_ms([list] { list->sort_rows(QStringLiteral("size")); });
    const double sort_status = timed_ms([list] { list->sort_rows(QStringLiteral("status")); });
    const double filter_on = timed_ms([list] { list->filter_rows(QStringLiteral("photo1")); });
    const double filter_off = timed_ms([list] { list->filter_rows(QString()); });

    QTextStream out(stdout);
    out << "files                          " << paths.size() << " (rows made: " << list->rows().size() << ")\n"
        << "_add_files call blocks         " << add_call_ms << " ms\n"
        << "answering (<100 ms gaps) from  " << answering_since_ms << " ms\n"
        << "worst event-loop gap           " << worst_gap_ms << " ms\n"
        << "all rows made                  " << all_rows_ms << " ms\n"
        << "first screen of thumbnails     " << first_screen_ms << " ms\n"
        << "thumbnails near the view made  " << all_pictures_ms << " ms" << (idle ? "" : " (not idle)") << "\n"
        << "resident memory                " << qRound(rss_before) << " MB before, " << qRound(rss_after)
        << " MB after adding\n"
        << "scrolled through every row     " << scrolled_ms << " ms, worst event-loop gap " << worst_scroll_gap_ms
        << " ms\n"
        << "rows showing a thumbnail       " << rows_with_picture << (idle_after_scroll ? "" : " (not idle)") << "\n"
        << "resident memory, all shown     " << qRound(rss_scrolled) << " MB\n"
        << "sort by name / size / status   " << qRound(sort_name) << " / " << qRound(sort_size) << " / "
        << qRound(sort_status) << " ms\n"
        << "filter on / off                " << qRound(filter_on) << " / " << qRound(filter_off) << " ms\n";
    return 0;
}
