// A command run off the user-interface thread: one report, from the event loop, in the words
// the user sees, and none to a context that has gone.
#include "platform/backgroundcommand.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// Records what the report callback received, and how often; a second report would show up as calls
// equal to 2.
struct Outcome
{
    int calls = 0;
    bool ok = false;
    QString error;
};

// Writes the script and gives only the owner read, write and execute rights, so the file can be
// run directly. A failed QVERIFY here ends this helper, and the failure is still recorded for the
// test.
void makeExecutable(const QString &path, const QByteArray &script)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

class TestBackgroundCommand final : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void goneContextGetsNoReport();
};

// Each row gives the script (empty leaves no file at the path) and whether the program is given by
// bare name, with the temporary folder as its only fallback folder. It also gives the timeout and
// the expected result and text; an empty error means the text is not compared.
void TestBackgroundCommand::outcomes_data()
{
    QTest::addColumn<QByteArray>("script");  // empty: no program at all
    QTest::addColumn<bool>("byName");  // given as a plain name, found in a fallback folder
    QTest::addColumn<int>("timeout_ms");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("success") << QByteArray("#!/bin/sh\nexit 0\n") << false << 10000 << true << "";
    QTest::newRow("refusal gives the program's words")
        << QByteArray("#!/bin/sh\necho 'Access denied' >&2\nexit 1\n") << false << 10000 << false << "Access denied";
    QTest::newRow("silent failure gives the exit code")
        << QByteArray("#!/bin/sh\nexit 3\n") << false << 10000 << false << "velmora-cmd ended with exit code 3.";
    QTest::newRow("crash") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << false << 10000 << false
                           << "velmora-cmd stopped unexpectedly.";
    // exec puts sleep in the shell's place, so after 200 ms the command must be stopped and
    // reported as timed out, long before the 15-second wait below gives up.
    QTest::newRow("hanging command is stopped")
        << QByteArray("#!/bin/sh\nexec sleep 30\n") << false << 200 << false << "velmora-cmd did not finish in time.";
    QTest::newRow("found by name") << QByteArray("#!/bin/sh\nexit 0\n") << true << 10000 << true << "";
    QTest::newRow("name not found") << QByteArray() << true << 10000 << false << "velmora-cmd was not found.";
    // The text for a missing path is not compared; only its being non-empty is required, by the
    // check after the comparison.
    QTest::newRow("path not found") << QByteArray() << false << 10000 << false << "";
}

void TestBackgroundCommand::outcomes()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, byName);
    QFETCH(int, timeout_ms);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    // The folder and the script in it are removed when outcome() returns, which is only after the
    // report has arrived.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("velmora-cmd"));
    if (!script.isEmpty()) {
        makeExecutable(path, script);
    }
    // Fields in order: program, arguments (none), timeout in milliseconds, fallback folders. By
    // name, the program is the bare name and the folder list holds the temporary folder; otherwise
    // it is the full path and no folders.
    const platform::BackgroundCommand command {byName ? QStringLiteral("velmora-cmd") : path,
                                               {},
                                               timeout_ms,
                                               byName ? QStringList {folder.path()} : QStringList()};
    Outcome outcome;
    // The lambda holds outcome by reference, which stays valid because the test waits for the
    // report before returning.
    platform::run_command_in_background(command, this, [&outcome](bool success, const QString &text) {
        ++outcome.calls;
        outcome.ok = success;
        outcome.error = text;
    });
    QCOMPARE(outcome.calls, 0);  // never reported from inside the call
    // QTRY keeps the event loop running while it polls, which is what lets a report delivered from
    // the event loop arrive.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 15000);
    QCOMPARE(outcome.ok, ok);
    if (!error.isEmpty()) {
        QCOMPARE(outcome.error, error);
    }
    // A failure always carries text for the user, even in rows whose text is not compared.
    QVERIFY(!outcome.error.isEmpty() || ok);
    // Running the event loop a little longer lets a second, late report be counted.
    QTest::qWait(50);
    QCOMPARE(outcome.calls, 1);
}

void TestBackgroundCommand::goneContextGetsNoReport()
{
    int calls = 0;
    auto context = std::make_unique<QObject>();
    platform::run_command_in_background({QStringLiteral("/bin/true"), {}, 10000, {}}, context.get(),
                                        [&calls](bool, const QString &) { ++calls; });
    auto missing = std::make_unique<QObject>();
    platform::run_command_in_background({QStringLiteral("/nonexistent/shutdown"), {}, 10000, {}}, missing.get(),
                                        [&calls](bool, const QString &) { ++calls; });
    // Both contexts are deleted before the event loop runs again, so any report for them must be
    // dropped.
    context.reset();
    missing.reset();
    // A third command with a living context is waited for, giving the earlier reports time to be
    // delivered; calls must still be 0 after it.
    bool other_done = false;
    platform::run_command_in_background({QStringLiteral("/bin/true"), {}, 10000, {}}, this,
                                        [&other_done](bool, const QString &) { other_done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(other_done, 10000);
    QCOMPARE(calls, 0);

    // The same missing program does report failure when its context lives, so the zero count above
    // comes from the deleted context and not from an absent report.
    bool start_failed = false;
    platform::run_command_in_background({QStringLiteral("/nonexistent/shutdown"), {}, 10000, {}}, this,
                                        [&start_failed](bool ok, const QString &) { start_failed = !ok; });
    QTRY_VERIFY_WITH_TIMEOUT(start_failed, 10000);
}

VELMORA_TEST_GUILESS_MAIN(TestBackgroundCommand)
#include "tst_backgroundcommand.moc"
