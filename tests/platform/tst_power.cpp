// The shut-down notices and the Linux power commands. Nothing here suspends or powers off the
// machine.
#include "platform/power.h"
#include "support/testmain.h"

#include <QtTest>

using namespace velmora;

class TestPower final : public QObject
{
    Q_OBJECT

private slots:
    void shutdownNotices();
    void linuxCommands();
};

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
    QCOMPARE(sleep.arguments, QStringList {QStringLiteral("suspend")});
    // A minute ahead, so the notice's "shutdown -c" can still cancel it.
    const platform::PowerCommand off = platform::linux_power_command(PowerAction::ShutDown);
    QCOMPARE(off.program, QStringLiteral("shutdown"));
    QCOMPARE(off.arguments, (QStringList {QStringLiteral("-P"), QStringLiteral("+1")}));
}

VELMORA_TEST_GUILESS_MAIN(TestPower)
#include "tst_power.moc"
