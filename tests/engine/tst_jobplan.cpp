/*
 * Tests the layer that turns a file item or a list of videos into a JobPlan and runs it through a
 * set of entry points. StandIn supplies those entry points. Each one records its inputs, target
 * and rename pattern, claims an output in the job's OutputClaims, then answers as its behaviour
 * string says: success, failure, a throw, or cancelling the job or the whole run. The tests check
 * that run_job_plan returns exactly one result for each behaviour, that claims survive only
 * successful jobs, how plans copy the item and the choices, which paths count as videos, and which
 * output folders are made before a run.
 */
#include "engine/jobs/jobplan.h"
#include "engine/jobs/outputclaims.h"
#include "engine/naming/outputpaths.h"
#include "support/testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace velmora;

namespace {

// What the stand-in entry points were asked, and how they answer.
struct StandIn
{
    // "ok", "unnamed" (ok without a path), "fails", "throws", "throws-other"; "job-cancelled",
    // "run-cancelled": the job or its run is cancelled while it runs and it fails in the entry
    // point's words; "cancelled-too-late": the job is cancelled but ends well all the same.
    QString behaviour;
    QString claimed;  // each stand-in claims this output before it answers
    // Shared with the plan's cancelled_all, so the run-cancelled behaviour can raise the run-wide
    // flag from inside a job.
    std::shared_ptr<std::atomic_bool> run_cancelled;
    // Rows cancelled before the start expect 0, which shows that no entry point was reached.
    int calls = 0;
    QString target;
    QString rename_pattern;
    QStringList inputs;

    // Shared tail of every entry point. It claims first, so a clash fails before the behaviour
    // applies; then it throws, fails, cancels or succeeds. The claim is taken even in rows that go
    // on to fail, which lets the test's last claim show whether run_job_plan released it.
    JobResult answer(const JobTrackerPtr &tracker, const EngineSettings &settings)
    {
        ++calls;
        rename_pattern = settings.rename_pattern;
        // A non-empty return is the clash message, which becomes the job's failure as it stands.
        const QString clash = claim_outputs(tracker, {claimed});
        if (!clash.isEmpty()) {
            return JobResult::failed(clash);
        }
        if (behaviour == QLatin1String("throws")) {
            throw std::runtime_error("boom");
        }
        if (behaviour == QLatin1String("throws-other")) {
            // Throws an int rather than a std::exception, so the row reaches run_job_plan's path
            // for unknown exceptions and its "unexpected failure" text.
            throw 7;
        }
        if (behaviour == QLatin1String("fails")) {
            return JobResult::failed(QStringLiteral("broken"));
        }
        if (behaviour == QLatin1String("job-cancelled")) {
            tracker->cancel();
            return JobResult::failed(QStringLiteral("FFmpeg Error: Cancelled by user."));
        }
        if (behaviour == QLatin1String("run-cancelled")) {
            run_cancelled->store(true);
            return JobResult::failed(QStringLiteral("Video split failed: Cancelled by user."));
        }
        if (behaviour == QLatin1String("cancelled-too-late")) {
            // Cancels but still succeeds, so the row can check that a late cancel does not turn a
            // finished success into a cancellation.
            tracker->cancel();
        }
        // "unnamed" succeeds with an empty message; for a join, run_job_plan then reports the
        // output path instead.
        return JobResult::ok(behaviour == QLatin1String("unnamed") ? QString() : QStringLiteral("made"));
    }

    EntryPoints entry_points()
    {
        EntryPoints points;
        // Records only what the tests compare and ignores the remaining arguments.
        points.convert = [this](const QString &input, const QString &format, const ConversionOptions &, const QString &,
                                const JobTrackerPtr &tracker, const EngineSettings &settings) {
            inputs = QStringList {input};
            target = format;
            return answer(tracker, settings);
        };
        points.compress = [this](const QString &input, int, const QString &, const JobTrackerPtr &tracker,
                                 const EngineSettings &settings, const ConversionOptions &) {
            inputs = QStringList {input};
            return answer(tracker, settings);
        };
        points.split = [this](const QString &input, const QString &, const QString &, const JobTrackerPtr &tracker,
                              const EngineSettings &settings, const QString &) {
            inputs = QStringList {input};
            return answer(tracker, settings);
        };
        // Records the whole video list, so the test can compare it with the plan's inputs.
        points.join = [this](const QStringList &videos, const QString &, const JobTrackerPtr &tracker, const QString &,
                             const EngineSettings &settings) {
            inputs = videos;
            return answer(tracker, settings);
        };
        return points;
    }
};

}  // namespace

class TestJobPlan final : public QObject
{
    Q_OBJECT

private slots:
    void oneResultWhateverTheEngineDoes_data();
    void oneResultWhateverTheEngineDoes();
    void fileJobsTakeTheItemAndTheChoices();
    void joinKeepsTheVideosAndNamesItsOutput();
    void splitAndJoinTakeVideosOnly_data();
    void splitAndJoinTakeVideosOnly();
    void runMakesOnlyAnAbsoluteFolderAhead();
};

void TestJobPlan::oneResultWhateverTheEngineDoes_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QString>("cancelled");  // "run", "job" or empty
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");  // "<output>": the join's output path
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("ended_cancelled");

    QTest::newRow("convert") << Mode::Convert << "ok"
                             << "" << true << "made" << 1 << false;
    QTest::newRow("compress fails") << Mode::Compress << "fails"
                                    << "" << false << "broken" << 1 << false;
    // A std::exception reaches the result as "Error: " plus its what() text; the int throw below
    // gets the fixed "unexpected failure" text instead.
    QTest::newRow("split throws") << Mode::Split << "throws"
                                  << "" << false << "Error: boom" << 1 << false;
    QTest::newRow("convert throws something else") << Mode::Convert << "throws-other"
                                                   << "" << false << "Error: unexpected failure" << 1 << false;
    QTest::newRow("join names its output") << Mode::Join << "unnamed"
                                           << "" << true << "<output>" << 1 << false;
    QTest::newRow("join throws") << Mode::Join << "throws"
                                 << "" << false << "Error: boom" << 1 << false;
    // A cancel raised before the start gives the plain "Cancelled" result without calling any
    // entry point.
    QTest::newRow("run cancelled before the start") << Mode::Compress << "ok"
                                                    << "run" << false << "Cancelled" << 0 << true;
    QTest::newRow("job cancelled before the start") << Mode::Join << "ok"
                                                    << "job" << false << "Cancelled" << 0 << true;
    // Cancelled while running: the entry point's own message is kept, but the result is still
    // marked cancelled.
    QTest::newRow("job cancelled while it runs") << Mode::Compress << "job-cancelled"
                                                 << "" << false << "FFmpeg Error: Cancelled by user." << 1 << true;
    QTest::newRow("run cancelled while the job runs")
        << Mode::Split << "run-cancelled"
        << "" << false << "Video split failed: Cancelled by user." << 1 << true;
    QTest::newRow("cancelled too late to stop a success") << Mode::Convert << "cancelled-too-late"
                                                          << "" << true << "made" << 1 << false;
}

// Exactly one result, never an exception, whatever the engine does; the claims the job took
// are kept on success only, so another job of the run may write that output after a failure.
void TestJobPlan::oneResultWhateverTheEngineDoes()
{
    QFETCH(Mode, mode);
    QFETCH(QString, behaviour);
    QFETCH(QString, cancelled);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(int, calls);
    QFETCH(bool, ended_cancelled);
    QTemporaryDir dir;
    StandIn engine;
    engine.behaviour = behaviour;
    // Every behaviour claims this path, so the last check can tell whether the claim outlived the
    // job.
    engine.claimed = dir.filePath(QStringLiteral("made.out"));

    FileItem item;
    item.path = dir.filePath(QStringLiteral("in.mp4"));
    item.fmt.set(QStringLiteral("MP3"));
    EngineSettings settings;
    settings.rename_pattern = QStringLiteral("{name}-planned");
    const QString output = dir.filePath(QStringLiteral("joined.mp4"));
    // A join plan takes both paths and a fixed output; every other mode plans from the item with
    // default choices and no output folder.
    JobPlan plan = mode == Mode::Join
        ? plan_join_job({item.path, dir.filePath(QStringLiteral("b.mkv"))}, output, QStringLiteral("mark"), settings)
        : plan_file_job(mode, item, {}, QString(), settings);
    const auto claims = std::make_shared<OutputClaims>();
    // The tracker reports to a claim registry owned by the test, so the claims can be probed after
    // the run.
    plan.tracker = std::make_shared<JobTracker>();
    plan.tracker->set_output_claims(claims);
    // Only the "run" rows start out cancelled; the same flag is given to StandIn for the
    // run-cancelled behaviour.
    auto cancelled_all = std::make_shared<std::atomic_bool>(cancelled == QLatin1String("run"));
    plan.cancelled_all = cancelled_all;
    engine.run_cancelled = cancelled_all;
    if (cancelled == QLatin1String("job")) {
        plan.tracker->cancel();
    }
    // The target a convert job reads is the item's when the job starts.
    item.fmt.set(QStringLiteral("OGG"));

    JobResult result;
    // Any exception that escapes fails the test, because the plan must turn every throw into a
    // result.
    try {
        result = run_job_plan(plan, engine.entry_points());
    } catch (...) {
        QFAIL("an exception escaped run_job_plan");
    }

    QCOMPARE(result.success, success);
    QCOMPARE(result.cancelled, ended_cancelled);
    QCOMPARE(result.message, message == QLatin1String("<output>") ? output : message);
    QCOMPARE(engine.calls, calls);
    if (calls > 0) {
        QCOMPARE(engine.rename_pattern, QStringLiteral("{name}-planned"));
        // The entry point must receive exactly the plan's inputs and the rename pattern from the
        // planning settings.
        QCOMPARE(engine.inputs, plan.inputs);
    }
    if (calls > 0 && mode == Mode::Convert) {
        // OGG rather than the MP3 that was set when the plan was made.
        QCOMPARE(engine.target, QStringLiteral("OGG"));
    }
    // Claims the same output again under two fresh ids. The claim is granted only if the job's own
    // claim was released, which must happen exactly when the job did not succeed. In rows
    // cancelled before the start, nothing was ever claimed.
    const OutputClaims::Outcome later = claims->claim({engine.claimed}, {JobTracker::next_id(), JobTracker::next_id()});
    QCOMPARE(later.granted(), !success);
}

void TestJobPlan::fileJobsTakeTheItemAndTheChoices()
{
    FileItem item;
    item.path = QStringLiteral("/in/clip.mp4");
    item.fmt.set(QStringLiteral("JPG"));
    item.start_time = QStringLiteral("00:00:02");
    FileChoices choices;
    choices.quality = 35;
    choices.split_video_format = QStringLiteral("gif");
    choices.split_audio_format = QStringLiteral("wav");
    EngineSettings settings;
    settings.overwrite = false;

    // A compress plan takes its quality from the choices, the trim start from the item's options,
    // and the output folder and settings as given.
    const JobPlan compress = plan_file_job(Mode::Compress, item, choices, QStringLiteral("/out"), settings);
    QCOMPARE(compress.mode, Mode::Compress);
    QCOMPARE(compress.inputs, QStringList {item.path});
    QCOMPARE(compress.quality, 35);
    QCOMPARE(compress.options.start_time, QStringLiteral("00:00:02"));
    QCOMPARE(compress.output_dir, QStringLiteral("/out"));
    QVERIFY(!compress.settings.overwrite);

    // A split plan takes both split formats from the choices.
    const JobPlan split = plan_file_job(Mode::Split, item, choices, QString(), settings);
    QCOMPARE(split.split_video_format, QStringLiteral("gif"));
    QCOMPARE(split.split_audio_format, QStringLiteral("wav"));

    // A join is no job of one file: the file alone is converted, with its item's options.
    for (const Mode mode : {Mode::Convert, Mode::Join}) {
        const JobPlan convert = plan_file_job(mode, item, choices, QString(), settings);
        QCOMPARE(convert.mode, Mode::Convert);
        QVERIFY(convert.target);
        QCOMPARE(convert.options.bg_color, std::optional<QString>(item.bg_color));
    }
}

void TestJobPlan::joinKeepsTheVideosAndNamesItsOutput()
{
    // Sorting by extension is case-insensitive, and each list keeps the order of the input.
    const JoinInputs inputs = sort_join_inputs({"/m/a.wav", "/m/b.MP4", "/m/c.txt", "/m/d.mkv"});
    QCOMPARE(inputs.videos, (QStringList {"/m/b.MP4", "/m/d.mkv"}));
    QCOMPARE(inputs.refused, (QStringList {"/m/a.wav", "/m/c.txt"}));
    QCOMPARE(not_a_video_text(), QStringLiteral("Not a video file"));

    // A join output is named joined_ plus six digits, with the requested extension.
    const QRegularExpression name(QStringLiteral("^joined_\\d{6}\\.mkv$"));
    // With no output folder the file goes beside the given video; with one, it goes into that
    // folder.
    const QString beside = join_output_path(QString(), QStringLiteral("/m/b.MP4"), QStringLiteral("mkv"));
    QCOMPARE(QFileInfo(beside).absolutePath(), QStringLiteral("/m"));
    QVERIFY2(name.match(QFileInfo(beside).fileName()).hasMatch(), qPrintable(beside));
    const QString typed = join_output_path(QStringLiteral("/out"), QStringLiteral("/m/b.MP4"), QStringLiteral("mkv"));
    QCOMPARE(QFileInfo(typed).absolutePath(), QStringLiteral("/out"));
}

void TestJobPlan::splitAndJoinTakeVideosOnly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("video");
    QTest::newRow("mp4") << "/m/a.mp4" << true;
    QTest::newRow("upper case") << "/m/a.MKV" << true;
    QTest::newRow("webm") << "/m/a.webm" << true;
    QTest::newRow("picture") << "/m/a.png" << false;
    QTest::newRow("audio") << "/m/a.mp3" << false;
    // A gif counts as a picture here, not a video.
    QTest::newRow("animated picture") << "/m/a.gif" << false;
    QTest::newRow("text") << "/m/a.txt" << false;
    // A bare "mp4", a dot-file ".mp4" and a dotted folder above a plain name all lack a file
    // extension, so none of them counts as a video.
    QTest::newRow("no extension") << "/m/mp4" << false;
    QTest::newRow("hidden name only") << "/m/.mp4" << false;
    QTest::newRow("dot in the folder only") << "/m/v.mp4/clip" << false;
}

void TestJobPlan::splitAndJoinTakeVideosOnly()
{
    QFETCH(QString, path);
    QFETCH(bool, video);
    QCOMPARE(is_split_input(path), video);
    QCOMPARE(is_join_input(path), video);
}

// An absolute folder is made before the first job, so a run that cannot write says so at
// once; a relative one lies in each input's folder, which each job makes for itself.
void TestJobPlan::runMakesOnlyAnAbsoluteFolderAhead()
{
    QTemporaryDir dir;
    // Empty and relative folders return empty and create nothing up front.
    QVERIFY(make_run_output_folder(QString()).isEmpty());
    // A name unique to this run, so a leftover folder from an earlier run cannot satisfy the check
    // below.
    const QString relative = QStringLiteral("velmora-run-folder-") + QFileInfo(dir.path()).fileName();
    QVERIFY(make_run_output_folder(relative).isEmpty());
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(relative)));
    // An absolute nested path is created together with its missing parents, and the result is
    // still empty.
    QVERIFY(make_run_output_folder(dir.filePath(QStringLiteral("a/b"))).isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a/b"))).isDir());
}

VELMORA_TEST_GUILESS_MAIN(TestJobPlan)
#include "tst_jobplan.moc"
