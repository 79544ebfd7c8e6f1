// The free functions reach the file manager handed to them and tell, later, of a folder it
// could not show; Explorer's /select argument.
#include "platform/filemanager.h"
#include "support/privatebus.h"
#include "support/recorders.h"
#include "support/testmain.h"

#include <QtTest>

#include <memory>

using namespace velmora;

class TestFileManager final : public QObject
{
    Q_OBJECT

private slots:
    void freeFunctionsReachTheGivenManager();
    void folderNotShownIsToldLaterWhileItsContextLives();
    void systemManagerWithNothingToAskTellsTheFolder();
    void explorerSelectArgument_data();
    void explorerSelectArgument();
};

void TestFileManager::freeFunctionsReachTheGivenManager()
{
    testing::RecordingFileManager recorder;
    open_folder(recorder, QStringLiteral("/out"));
    reveal_in_file_manager(recorder, QStringLiteral("/out/a.png"));
    // An empty path (a row without output) must never open the current folder.
    open_folder(recorder, QString());
    reveal_in_file_manager(recorder, QString());
    QCOMPARE(recorder.calls, (QStringList {QStringLiteral("open /out"), QStringLiteral("reveal /out/a.png")}));
}

void TestFileManager::folderNotShownIsToldLaterWhileItsContextLives()
{
    testing::RecordingFileManager recorder;
    recorder.cannot_show = true;
    QStringList told;
    QObject context;
    open_folder(recorder, QStringLiteral("/out"), &context, [&told](const QString &folder) { told << folder; });
    reveal_in_file_manager(recorder, QStringLiteral("/out/deeper/a.png"), &context,
                           [&told](const QString &folder) { told << folder; });
    QVERIFY(told.isEmpty());  // never from inside the call
    QTRY_COMPARE(told, (QStringList {QStringLiteral("/out"), QStringLiteral("/out/deeper")}));

    // A context gone before the event loop turns hears nothing; no context, nothing is told.
    told.clear();
    auto gone = std::make_unique<QObject>();
    open_folder(recorder, QStringLiteral("/out"), gone.get(), [&told](const QString &folder) { told << folder; });
    open_folder(recorder, QStringLiteral("/out"), nullptr, [&told](const QString &folder) { told << folder; });
    gone.reset();
    QTest::qWait(20);
    QVERIFY(told.isEmpty());
}

// The Linux manager on a machine without a file manager: its session bus (a private one) has
// no FileManager1, and there is no opener to fall back on (nothing on the search path, no
// window system). Nothing is opened.
void TestFileManager::systemManagerWithNothingToAskTellsTheFolder()
{
    if (!testing::PrivateBus::available()) {
        QSKIP("dbus-daemon is not installed");
    }
    testing::PrivateBus bus;
    QVERIFY(bus.start());
    // Put back even when a check below ends the test early, so later tests see the real ones.
    const QByteArray bus_address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&bus_address, &path] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_address);
        qputenv("PATH", path);
    });
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QTemporaryDir nothing_on_path;
    qputenv("PATH", QFile::encodeName(nothing_on_path.path()));
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("a.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::unique_ptr<FileManager> manager = platform::make_system_file_manager();
    QStringList told;
    QObject context;

    manager->open_folder(folder.path(), &context, [&told](const QString &where) { told << where; });
    manager->reveal(file.fileName(), &context, [&told](const QString &where) { told << where; });

    QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList {folder.path(), folder.path()}), 10000);
}

void TestFileManager::explorerSelectArgument_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("argument");
    QTest::newRow("forward slashes") << "C:/Videos/clip.mp4"
                                     << "/select,\"C:\\Videos\\clip.mp4\"";
    QTest::newRow("backslashes kept") << "C:\\Videos\\clip.mp4"
                                      << "/select,\"C:\\Videos\\clip.mp4\"";
    QTest::newRow("spaces and commas stay inside the quotes") << "D:/My Files/a, b.png"
                                                              << "/select,\"D:\\My Files\\a, b.png\"";
    QTest::newRow("dot segments folded") << "C:/x/./y/../z.gif"
                                         << "/select,\"C:\\x\\z.gif\"";
    QTest::newRow("network share") << "//server/share/o.wav"
                                   << "/select,\"\\\\server\\share\\o.wav\"";
    QTest::newRow("a quote would end the argument") << "C:/a\"b.png"
                                                    << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("line break") << "C:\\a\nb.png"
                                << "";
    QTest::newRow("relative") << "out/x.png"
                              << "";
    // Blanks and & stay inside the quotes: Explorer is no command interpreter.
    QTest::newRow("ampersand") << "D:\\a & c\\x.png"
                               << "/select,\"D:\\a & c\\x.png\"";
}

void TestFileManager::explorerSelectArgument()
{
    QFETCH(QString, path);
    QFETCH(QString, argument);
    QCOMPARE(explorer_select_argument(path), argument);
}

VELMORA_TEST_GUILESS_MAIN(TestFileManager)
#include "tst_filemanager.moc"
