// A row's job state without any widget: every transition, and what the row derives from the
// state (whether the action runs, whether a result is still to come, which text it shows).
#include "rows/rowstate.h"
#include "support/testmain.h"

#include <QtTest>

using namespace velmora;

// Lets RowStatus serve as a QTest data column and be read by QTEST.
Q_DECLARE_METATYPE(velmora::RowStatus)

namespace {

// One transition per step: start, report:<percent>:<remaining>, succeed:<output>,
// fail:<message>, cancelled:<message> (a cancelled job's result), cancel, unsupported, reset.
void apply(RowState &state, const QString &step)
{
    // For "report:40:01:23", the name is "report" and rest is "40:01:23". Section 1 runs to the
    // end, so the colons inside the remaining time are kept.
    const QString name = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    if (name == QLatin1String("start")) {
        state.start();
    } else if (name == QLatin1String("report")) {
        // The percent is the first part of rest, and the remaining time is everything after it.
        // "report:140:" gives 140 and "".
        state.report(rest.section(QLatin1Char(':'), 0, 0).toInt(), rest.section(QLatin1Char(':'), 1));
    } else if (name == QLatin1String("succeed")) {
        state.succeed(rest);
    } else if (name == QLatin1String("fail")) {
        state.fail(rest);
    } else if (name == QLatin1String("cancelled")) {
        state.end_cancelled(rest);
    } else if (name == QLatin1String("cancel")) {
        state.cancel();
    } else if (name == QLatin1String("unsupported")) {
        state.mark_unsupported();
    } else if (name == QLatin1String("reset")) {
        state.reset();
    } else {
        // A misspelled step fails the data row instead of being skipped without notice.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

}  // namespace

// Tests RowState as plain data. transitions replays the step lists, and cancelOnlyWhileRunning
// checks the return value of cancel.
class TestRowState final : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void cancelOnlyWhileRunning();
};

// Each row lists steps applied to a fresh RowState, followed by every field and derived value
// expected afterwards.
void TestRowState::transitions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<RowStatus>("status");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("failure_shown");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("action");
    QTest::addColumn<QString>("key");

    using S = RowStatus;
    // A fresh row is Waiting with nothing shown. Its action is enabled and its status key is
    // empty.
    QTest::newRow("fresh") << QStringList {} << S::Waiting << 0 << ""
                           << ""
                           << "" << false << false << true << "";
    QTest::newRow("running") << QStringList {"start", "report:40:01:23"} << S::Running << 40 << "01:23"
                             << ""
                             << "" << false << true << false << "converting";
    // Percent is held to 0..100: 140 becomes 100, and -3 becomes 0.
    QTest::newRow("percent held to 0..100") << QStringList {"start", "report:140:"} << S::Running << 100 << ""
                                            << ""
                                            << "" << false << true << false << "converting";
    QTest::newRow("negative percent") << QStringList {"start", "report:-3:"} << S::Running << 0 << ""
                                      << ""
                                      << "" << false << true << false << "converting";
    // Success keeps the bar's 70 but clears the remaining time "00:05".
    QTest::newRow("done keeps the bar's value")
        << QStringList {"start", "report:70:00:05", "succeed:/out/a.mp3"} << S::Done << 70 << ""
        << ""
        << "/out/a.mp3" << false << false << true << "done";
    // start resets progress to 0, and a succeed with an empty output leaves last_output as it was.
    QTest::newRow("done without an output keeps the earlier one")
        << QStringList {"start", "succeed:/out/a.mp3", "start", "succeed:"} << S::Done << 0 << ""
        << ""
        << "/out/a.mp3" << false << false << true << "done";
    // A failure writes its message to both the log and last_output and sets failure_shown.
    QTest::newRow("failed") << QStringList {"start", "report:20:00:09", "fail:FFmpeg Error: boom"} << S::Failed << 20
                            << ""
                            << "FFmpeg Error: boom"
                            << "FFmpeg Error: boom" << true << false << true << "failed";
    // A later success clears failure_shown but keeps the log.
    QTest::newRow("success after a failure keeps its log")
        << QStringList {"start", "fail:boom", "start", "succeed:/out/b.mp4"} << S::Done << 0 << ""
        << "boom"
        << "/out/b.mp4" << false << false << true << "done";
    // After a failure, an empty succeed leaves last_output at the failure message, not at the
    // older "/out/old.mp4".
    QTest::newRow("join's other row after a failure reveals nothing older")
        << QStringList {"start", "succeed:/out/old.mp4", "start", "fail:boom", "succeed:"} << S::Done << 0 << ""
        << "boom"
        << "boom" << false << false << true << "done";
    // Starting again keeps the log, output and failure_shown while the job runs.
    QTest::newRow("run again after a failure") << QStringList {"start", "fail:boom", "start"} << S::Running << 0 << ""
                                               << "boom"
                                               << "boom" << true << true << false << "converting";
    // cancel only marks the row. It stays pending with its progress and remaining time until the
    // job's result arrives, and the action is enabled again.
    QTest::newRow("cancelled waits for its result")
        << QStringList {"start", "report:30:00:10", "cancel"} << S::Cancelled << 30 << "00:10"
        << ""
        << "" << false << true << true << "cancelled";
    // A failure that arrives after cancel turns Cancelled into Failed.
    QTest::newRow("cancelled job's result")
        << QStringList {"start", "cancel", "fail:Cancelled by user."} << S::Failed << 0 << ""
        << "Cancelled by user."
        << "Cancelled by user." << true << false << true << "failed";
    // end_cancelled ends the pending state. The row stays Cancelled, the remaining time clears,
    // and the message goes to the log and output without showing a failure.
    QTest::newRow("cancelled for good by its result")
        << QStringList {"start", "report:30:00:10", "cancel", "cancelled:Cancelled by user."} << S::Cancelled << 30
        << ""
        << "Cancelled by user."
        << "Cancelled by user." << false << false << true << "cancelled";
    QTest::newRow("cancelled with its run, no cancel of its own")
        << QStringList {"start", "report:45:00:02", "cancelled:Cancelled"} << S::Cancelled << 45 << ""
        << "Cancelled"
        << "Cancelled" << false << false << true << "cancelled";
    QTest::newRow("cancelled after a failure shows no failure")
        << QStringList {"start", "fail:boom", "start", "cancelled:Cancelled"} << S::Cancelled << 0 << ""
        << "Cancelled"
        << "Cancelled" << false << false << true << "cancelled";
    QTest::newRow("reset after a cancelled result")
        << QStringList {"start", "cancel", "cancelled:Cancelled", "reset"} << S::Waiting << 0 << ""
        << "Cancelled"
        << "Cancelled" << false << false << true << "";
    QTest::newRow("run again after a cancelled result")
        << QStringList {"start", "cancelled:Cancelled", "start"} << S::Running << 0 << ""
        << "Cancelled"
        << "Cancelled" << false << true << false << "converting";
    QTest::newRow("cancelled row started again") << QStringList {"start", "cancel", "start"} << S::Running << 0 << ""
                                                 << ""
                                                 << "" << false << true << false << "converting";
    // reset does nothing while the job runs, and nothing while a cancelled job still waits for its
    // result.
    QTest::newRow("reset ignored while running")
        << QStringList {"start", "report:50:", "reset"} << S::Running << 50 << ""
        << ""
        << "" << false << true << false << "converting";
    QTest::newRow("reset ignored until a cancelled job ends")
        << QStringList {"start", "cancel", "reset"} << S::Cancelled << 0 << ""
        << ""
        << "" << false << true << true << "cancelled";
    // reset returns to Waiting with progress 0 but keeps the log, output and failure_shown.
    QTest::newRow("reset after a failure")
        << QStringList {"start", "report:60:", "fail:boom", "reset"} << S::Waiting << 0 << ""
        << "boom"
        << "boom" << true << false << true << "";
    // An unsupported row shows the "failed" key and has its action disabled until reset.
    QTest::newRow("unsupported") << QStringList {"unsupported"} << S::Unsupported << 0 << ""
                                 << ""
                                 << "" << false << false << false << "failed";
    QTest::newRow("reset re-enables unsupported") << QStringList {"unsupported", "reset"} << S::Waiting << 0 << ""
                                                  << ""
                                                  << "" << false << false << true << "";
}

// Replays each row's steps on a fresh state, then compares every field and derived value.
void TestRowState::transitions()
{
    QFETCH(QStringList, steps);
    RowState state;
    for (const QString &step : steps) {
        apply(state, step);
    }
    QTEST(state.status, "status");
    QTEST(state.progress, "progress");
    QTEST(state.remaining, "remaining");
    QTEST(state.log, "log");
    QTEST(state.last_output, "output");
    QTEST(state.failure_shown, "failure_shown");
    QTEST(state.job_pending(), "pending");
    QTEST(state.action_enabled(), "action");
    QTEST(status_key(state.status), "key");
    // Only a running job shows its bar and can be cancelled; only a success can be opened.
    QCOMPARE(state.progress_shown(), state.status == RowStatus::Running);
    QCOMPARE(state.cancellable(), state.status == RowStatus::Running);
    QCOMPARE(state.open_shown(), state.status == RowStatus::Done);
    // The status is shown for every status except Waiting.
    QCOMPARE(state.status_shown(), state.status != RowStatus::Waiting);
}

void TestRowState::cancelOnlyWhileRunning()
{
    // The delete button asks for a cancel only when one happens; otherwise it removes the row.
    for (const QStringList &steps :
         {QStringList {}, QStringList {"start", "succeed:/out/a.mp3"}, QStringList {"start", "cancel"},
          QStringList {"start", "cancelled:Cancelled"}, QStringList {"unsupported"}}) {
        RowState state;
        for (const QString &step : steps) {
            apply(state, step);
        }
        // A copy taken before the call shows that a refused cancel leaves the status untouched.
        const RowState before = state;
        QVERIFY2(!state.cancel(), qPrintable(steps.join(QLatin1Char(' '))));
        QCOMPARE(state.status, before.status);
    }
    RowState running;
    running.start();
    // Of all the states tried, only a running job accepts cancel and returns true.
    QVERIFY(running.cancel());
}

// No application object is created, since RowState has no widgets.
VELMORA_TEST_APPLESS_MAIN(TestRowState)
#include "tst_rowstate.moc"
