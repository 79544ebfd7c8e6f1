// Power requests go to the installed control; the Linux commands, the program lookup and the
// background runner. Nothing here suspends or powers off the machine.
#include "platform/power.h"
#include "support/recorders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

struct Outcome
{
    int calls = 0;
    bool ok = false;
    QString error;
};

void makeExecutable(const QString &path, const QByteArray &script, bool executable = true)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner));
}

}  // namespace

class TestPower final : public QObject
{
    Q_OBJECT

private slots:
    void requestsReachTheInstalledControl();
    void shutdownNotices();
    void linuxCommands();
    void findsProgramsOnlyInAbsoluteFolders_data();
    void findsProgramsOnlyInAbsoluteFolders();
    void backgroundCommandOutcomes_data();
    void backgroundCommandOutcomes();
    void goneContextGetsNoReport();
};

void TestPower::requestsReachTheInstalledControl()
{
    testing::RecordingPowerControl recorder;
    bool reported = false;
    request_power_action(PowerAction::ShutDown, this, [&reported](bool ok, const QString &) { reported = ok; });
    request_power_action(PowerAction::Sleep, this, PowerCallback());
    QTRY_VERIFY(reported);
    QCOMPARE(recorder.requested, (QList<PowerAction>{PowerAction::ShutDown, PowerAction::Sleep}));
}

void TestPower::shutdownNotices()
{
    QCOMPARE(shutdown_notice_text(PowerPlatform::Windows),
             QStringLiteral("PC will shutdown in 60s. Run 'shutdown /a' in CMD to cancel."));
    QVERIFY(shutdown_notice_text(PowerPlatform::Linux).contains(QStringLiteral("'shutdown -c'")));
#ifndef Q_OS_WIN
    QCOMPARE(shutdown_notice_text(), shutdown_notice_text(PowerPlatform::Linux));
#endif
}

void TestPower::linuxCommands()
{
    const platform::PowerCommand sleep = platform::linux_power_command(PowerAction::Sleep);
    QCOMPARE(sleep.program, QStringLiteral("systemctl"));
    QCOMPARE(sleep.arguments, QStringList{QStringLiteral("suspend")});
    // A minute ahead, so the notice's "shutdown -c" can still cancel it.
    const platform::PowerCommand off = platform::linux_power_command(PowerAction::ShutDown);
    QCOMPARE(off.program, QStringLiteral("shutdown"));
    QCOMPARE(off.arguments, (QStringList{QStringLiteral("-P"), QStringLiteral("+1")}));
}

void TestPower::findsProgramsOnlyInAbsoluteFolders_data()
{
    QTest::addColumn<QString>("path_value");  // "A", "B", "R" stand for the folders below
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("found");       // folder letter or empty
    QTest::newRow("first absolute folder wins") << "A:B" << "" << "B";
    QTest::newRow("relative entry skipped") << "R:B" << "" << "B";
    QTest::newRow("empty entries skipped") << "::B" << "" << "B";
    QTest::newRow("fallback after PATH") << "R" << "B" << "B";
    QTest::newRow("not executable, not found") << "A" << "" << "";
    QTest::newRow("nothing") << "" << "" << "";
}

void TestPower::findsProgramsOnlyInAbsoluteFolders()
{
    QFETCH(QString, path_value);
    QFETCH(QString, fallback);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("b")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("r")));
    makeExecutable(root.filePath(QStringLiteral("a/tool")), "#!/bin/sh\n", false);
    makeExecutable(root.filePath(QStringLiteral("b/tool")), "#!/bin/sh\n");
    makeExecutable(root.filePath(QStringLiteral("r/tool")), "#!/bin/sh\n");
    const QDir previous = QDir::current();
    QDir::setCurrent(root.path());  // "r" as a relative folder would find r/tool
    const auto expand = [&root](const QString &letters) {
        QStringList folders;
        for (const QString &letter : letters.split(QLatin1Char(':'))) {
            folders << (letter == QLatin1String("R") ? QStringLiteral("r")
                        : letter.isEmpty()          ? QString()
                                                    : root.filePath(letter.toLower()));
        }
        return folders;
    };
    const QString result = platform::find_in_absolute_folders(
        QStringLiteral("tool"), path_value.isEmpty() ? QString() : expand(path_value).join(QLatin1Char(':')),
        fallback.isEmpty() ? QStringList() : expand(fallback));
    QDir::setCurrent(previous.path());
    QCOMPARE(result, found.isEmpty() ? QString() : root.filePath(found.toLower() + QStringLiteral("/tool")));
}

void TestPower::backgroundCommandOutcomes_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("timeout_ms");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("success") << QByteArray("#!/bin/sh\nexit 0\n") << 10000 << true << "";
    QTest::newRow("refusal gives the program's words")
        << QByteArray("#!/bin/sh\necho 'Access denied' >&2\nexit 1\n") << 10000 << false << "Access denied";
    QTest::newRow("silent failure gives the exit code")
        << QByteArray("#!/bin/sh\nexit 3\n") << 10000 << false << "cmd ended with exit code 3.";
    QTest::newRow("hanging command is stopped")
        << QByteArray("#!/bin/sh\nexec sleep 30\n") << 200 << false << "cmd did not finish in time.";
}

void TestPower::backgroundCommandOutcomes()
{
    QFETCH(QByteArray, script);
    QFETCH(int, timeout_ms);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("cmd"));
    makeExecutable(program, script);
    Outcome outcome;
    platform::run_command_in_background(program, {}, timeout_ms, this, [&outcome](bool success, const QString &text) {
        ++outcome.calls;
        outcome.ok = success;
        outcome.error = text;
    });
    QCOMPARE(outcome.calls, 0);  // never reported from inside the call
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 15000);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.error, error);
    QTest::qWait(50);
    QCOMPARE(outcome.calls, 1);
}

void TestPower::goneContextGetsNoReport()
{
    int calls = 0;
    auto context = std::make_unique<QObject>();
    platform::run_command_in_background(QStringLiteral("/bin/true"), {}, 10000, context.get(),
                                        [&calls](bool, const QString &) { ++calls; });
    context.reset();
    bool other_done = false;
    platform::run_command_in_background(QStringLiteral("/bin/true"), {}, 10000, this,
                                        [&other_done](bool, const QString &) { other_done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(other_done, 10000);
    QCOMPARE(calls, 0);

    bool start_failed = false;
    platform::run_command_in_background(QStringLiteral("/nonexistent/shutdown"), {}, 10000, this,
                                        [&start_failed](bool ok, const QString &) { start_failed = !ok; });
    QTRY_VERIFY_WITH_TIMEOUT(start_failed, 10000);
}

QTEST_GUILESS_MAIN(TestPower)
#include "tst_power.moc"
