#include "engine/jobs/jobrecords.h"
#include "support/testmain.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>

using velmora::ConversionOptions;
using velmora::FileItem;

// Items are not copyable (their target format is shared with queued jobs), so the table holds
// them by pointer.
using ItemPtr = std::shared_ptr<velmora::FileItem>;
Q_DECLARE_METATYPE(ItemPtr)

namespace {

// The options as "key=value" words, absent keys left out, so a failing row shows the whole record.
QString describe(const ConversionOptions &options)
{
    QStringList words;
    const auto add = [&words](const char *name, const auto &value) {
        if (value) {
            words << QString::fromLatin1(name) + QLatin1Char('=') + QVariant(*value).toString();
        }
    };
    add("ico_size", options.ico_size);
    add("bg_color", options.bg_color);
    add("gif_frame", options.gif_frame);
    add("bitrate", options.bitrate);
    add("resolution", options.resolution);
    add("audio_bg_mode", options.audio_bg_mode);
    add("audio_bg_path", options.audio_bg_path);
    words << QStringLiteral("volume=") + QString::number(options.volume) << QStringLiteral("fps=") + options.fps
          << QStringLiteral("audio_stream=") + options.audio_stream
          << QStringLiteral("sub_stream=") + options.sub_stream << QStringLiteral("start_time=") + options.start_time
          << QStringLiteral("end_time=") + options.end_time;
    return words.join(QLatin1Char(' '));
}

// The expected record: the optional keys given, then the always-present keys as a never-saved
// item gives them.
QString untouched(const char *optional_keys)
{
    QStringList words = QString::fromLatin1(optional_keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words << QStringLiteral("volume=1 fps= audio_stream= sub_stream= start_time= end_time=");
    return words.join(QLatin1Char(' '));
}

// A freshly added item (as the file list creates it) with the given target.
ItemPtr freshItem(const QString &fmt)
{
    auto item = std::make_shared<FileItem>();
    item->path = QStringLiteral("/tmp/in/Picture.png");
    item->fmt.set(fmt);
    return item;
}

}  // namespace

class TestJobRecords final : public QObject
{
    Q_OBJECT

private slots:
    void buildOptions_data();
    void buildOptions();

    void cancelSeenByWorker();
    void progressFromWorkerArrivesInOrder();
    void queuedJobReadsFormatAtStart();
    void formatChangedWhileWorkersRead();
};

void TestJobRecords::buildOptions_data()
{
    QTest::addColumn<ItemPtr>("item");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fresh png to ICO") << freshItem(QStringLiteral("ICO"))
                                      << untouched("ico_size=Auto audio_bg_mode=album");
    QTest::newRow("fresh png to PNG") << freshItem(QStringLiteral("PNG")) << untouched("audio_bg_mode=album");
    QTest::newRow("JPG gives bg_color") << freshItem(QStringLiteral("JPG"))
                                        << untouched("bg_color=#FFFFFF audio_bg_mode=album");
    QTest::newRow("jpeg lower case gives bg_color")
        << freshItem(QStringLiteral("jpeg")) << untouched("bg_color=#FFFFFF audio_bg_mode=album");
    {
        auto item = freshItem(QStringLiteral("Ico"));
        item->ico_size = QStringLiteral("32x32");
        item->bg_color = QStringLiteral("#1a2b3c");
        QTest::newRow("ico in mixed case, bg_color not passed")
            << item << untouched("ico_size=32x32 audio_bg_mode=album");
    }
    {
        auto item = freshItem(QStringLiteral("jpg"));
        item->ico_size = QStringLiteral("64x64");
        item->bg_color = QStringLiteral("#1a2b3c");
        QTest::newRow("jpg keeps picked colour, ico_size not passed")
            << item << untouched("bg_color=#1a2b3c audio_bg_mode=album");
    }
    {
        auto item = freshItem(QStringLiteral("MP4"));
        item->bitrate = QStringLiteral("128k");
        item->resolution = QStringLiteral("1280x720");
        item->gif_frame = 3;
        QTest::newRow("non-default bitrate, resolution, frame")
            << item << untouched("gif_frame=3 bitrate=128k resolution=1280x720 audio_bg_mode=album");
    }
    {
        auto item = freshItem(QStringLiteral("MP3"));
        item->bitrate = QStringLiteral("192k");
        item->resolution = QStringLiteral("Original");
        QTest::newRow("default bitrate and resolution left out") << item << untouched("audio_bg_mode=album");
    }
    {
        auto item = freshItem(QStringLiteral("MP4"));
        item->audio_bg_mode = QStringLiteral("custom");
        QTest::newRow("custom without path: neither key") << item << untouched("");
    }
    {
        auto item = freshItem(QStringLiteral("MP4"));
        item->audio_bg_mode = QStringLiteral("custom");
        item->audio_bg_path = QStringLiteral("/tmp/bg.gif");
        QTest::newRow("custom with path") << item << untouched("audio_bg_mode=custom audio_bg_path=/tmp/bg.gif");
    }
    {
        auto item = freshItem(QStringLiteral("MP4"));
        item->audio_bg_path = QStringLiteral("/tmp/left-over.png");
        QTest::newRow("album ignores a left-over path") << item << untouched("audio_bg_mode=album");
    }
    {
        auto item = freshItem(QStringLiteral("MKV"));
        item->volume = 0.5;
        item->fps = QStringLiteral("30");
        item->audio_stream = QStringLiteral("1");
        item->sub_stream = QStringLiteral("none");
        item->start_time = QStringLiteral("00:00:05");
        item->end_time = QStringLiteral("00:01:00");
        QTest::newRow("saved dialog values passed through")
            << item
            << QStringLiteral("audio_bg_mode=album volume=0.5 fps=30 audio_stream=1 sub_stream=none "
                              "start_time=00:00:05 end_time=00:01:00");
    }
    {
        auto item = freshItem(QStringLiteral("MKV"));
        item->volume = 0.0;
        item->audio_stream = QStringLiteral("0");
        item->sub_stream = QStringLiteral("0");
        QTest::newRow("track 0 and volume 0 are values, not absence")
            << item
            << QStringLiteral("audio_bg_mode=album volume=0 fps= audio_stream=0 sub_stream=0 "
                              "start_time= end_time=");
    }
}

void TestJobRecords::buildOptions()
{
    QFETCH(ItemPtr, item);
    QFETCH(QString, expected);
    QCOMPARE(describe(velmora::build_options(*item)), expected);
}

void TestJobRecords::cancelSeenByWorker()
{
    for (int round = 0; round < 50; ++round) {
        const auto tracker = std::make_shared<velmora::JobTracker>();
        QSemaphore started;
        std::atomic_bool saw_cancel {false};
        std::unique_ptr<QThread> worker(QThread::create([tracker, &started, &saw_cancel] {
            started.release();
            // Polls as the engine does between lines of FFmpeg output; bounded so a lost
            // cancel fails the test instead of hanging it.
            QDeadlineTimer give_up(30000);
            while (!tracker->cancelled() && !give_up.hasExpired()) {
                QThread::yieldCurrentThread();
            }
            saw_cancel = tracker->cancelled();
        }));
        worker->start();
        started.acquire();
        QVERIFY(!tracker->cancelled());
        tracker->cancel();
        QVERIFY(worker->wait(60000));
        QVERIFY(saw_cancel);
        tracker->cancel();  // a second cancel (row button after "Cancel All") keeps it set
        QVERIFY(tracker->cancelled());
    }
}

void TestJobRecords::progressFromWorkerArrivesInOrder()
{
    // The runner's callback hands each report to the user-interface thread as a queued call,
    // as the signal carrier does; nothing of the receiver is touched on the worker.
    QObject receiver;
    QList<int> percents;
    QStringList remaining;
    std::atomic_bool called_on_worker {true};
    QThread *const ui_thread = QThread::currentThread();

    const auto tracker = std::make_shared<velmora::JobTracker>(
        [&receiver, &percents, &remaining, &called_on_worker, ui_thread](int percent, const QString &left) {
            if (QThread::currentThread() == ui_thread) {
                called_on_worker = false;
            }
            QMetaObject::invokeMethod(
                &receiver,
                [&percents, &remaining, percent, left] {
                    percents << percent;
                    remaining << left;
                },
                Qt::QueuedConnection);
        });
    QVERIFY(tracker->has_progress_cb());

    std::unique_ptr<QThread> worker(QThread::create([tracker] {
        for (int percent = 0; percent <= 100; ++percent) {
            const QString left = percent == 0 ? QString() : QString::number(100 - percent) + QLatin1Char('s');
            tracker->report_progress(percent, left);
        }
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QTRY_COMPARE_WITH_TIMEOUT(percents.size(), 101, 30000);

    QVERIFY(called_on_worker);
    for (int i = 0; i <= 100; ++i) {
        QCOMPARE(percents.at(i), i);
    }
    QCOMPARE(remaining.first(), QString());
    QCOMPARE(remaining.at(40), QStringLiteral("60s"));
}

void TestJobRecords::queuedJobReadsFormatAtStart()
{
    // One worker, kept busy, so the second job waits in the queue while the row changes its
    // target format; the job must use the format current when it starts.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    for (int round = 0; round < 200; ++round) {
        const ItemPtr owned = freshItem(QStringLiteral("PNG"));
        FileItem &item = *owned;
        QSemaphore release_blocker;
        QSemaphore done;
        QString seen_path;
        QString seen_fmt;

        pool.start([&release_blocker] { release_blocker.acquire(); });
        // The job holds its own copies; the format's copy shares the row's value.
        pool.start([path = item.path, fmt = item.fmt.reader(), &seen_path, &seen_fmt, &done] {
            seen_path = path;
            seen_fmt = fmt.get();
            done.release();
        });
        item.fmt.set(round % 2 == 0 ? QStringLiteral("WEBP") : QStringLiteral("GIF"));
        release_blocker.release();
        QVERIFY(done.tryAcquire(1, 60000));

        QCOMPARE(seen_path, QStringLiteral("/tmp/in/Picture.png"));
        QCOMPARE(seen_fmt, round % 2 == 0 ? QStringLiteral("WEBP") : QStringLiteral("GIF"));
    }
    QVERIFY(pool.waitForDone(60000));
}

void TestJobRecords::formatChangedWhileWorkersRead()
{
    // Changes on this thread race with reads on two workers; every read must be a whole value.
    // The texts are built at run time, not literals, so every copy counts references and an
    // unguarded read would free or reuse a text still being written.
    const QStringList formats = {QString::fromLatin1("PNG"), QString::fromLatin1("WEBP"), QString::fromLatin1("ICO")};
    const ItemPtr owned = freshItem(QString(formats.first()));
    FileItem &item = *owned;
    std::atomic_bool stop {false};
    std::atomic_int bad_reads {0};
    std::atomic_int reads {0};

    QThreadPool pool;
    pool.setMaxThreadCount(2);
    for (int i = 0; i < 2; ++i) {
        pool.start([fmt = item.fmt.reader(), &formats, &stop, &bad_reads, &reads] {
            while (!stop) {
                if (!formats.contains(fmt.get())) {
                    ++bad_reads;
                }
                ++reads;
            }
        });
    }
    // Keep writing until the readers have overlapped with plenty of writes.
    for (int i = 0; reads < 200000; ++i) {
        const QString &format = formats.at(i % formats.size());
        item.fmt.set(QString(format.constData(), format.size()));  // a fresh allocation each time
    }
    stop = true;
    QVERIFY(pool.waitForDone(60000));
    QCOMPARE(bad_reads.load(), 0);
}

VELMORA_TEST_GUILESS_MAIN(TestJobRecords)
#include "tst_jobrecords.moc"
