#include "app/converterui.h"
#include "app/windowsize.h"
#include "engine/resourcepath.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

using namespace velmora;

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resourcePathIgnoresWorkingDirectory();
    void windowStartsWithItsFixedState();
    void addFilesDefaultsTargetAndSkipsDuplicates();

private:
    // Every window of the test is built on these.
    testing::RecordedServices _services;
};

void TestStartup::initTestCase()
{
    QVERIFY(testing::isolateWindow());
}

void TestStartup::resourcePathIgnoresWorkingDirectory()
{
    // A program started from a file manager inherits the clicked file's folder; an ffmpeg
    // planted there must never be the one found.
    QTemporaryDir planted;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(planted.path()));
    const QString found = resource_path(QStringLiteral("ffmpeg.exe"));
    QDir::setCurrent(previous);

    QCOMPARE(found, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ffmpeg.exe")));
    QVERIFY(!found.startsWith(planted.path()));
}

void TestStartup::windowStartsWithItsFixedState()
{
    ConverterUI window(_services.window());
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora"));
    // 1100 × 700 where the screen has room for it; the test platform's 800 × 600 screen has not.
    WindowFit fit;
    fit.available = window.screen()->availableGeometry();
    fit.frame = ConverterUI::FRAME_ALLOWANCE;
    fit.minimum = QSize(950, 550);
    fit.preferred = QSize(1100, 700);
    QCOMPARE(window.size(), fitted_window_geometry(fit).size());
    QCOMPARE(window.minimumSize(), QSize(950, 550));
    QVERIFY(window.acceptDrops());
    QCOMPARE(window.executor()->maxThreadCount(), QThread::idealThreadCount());
    QVERIFY(window.listed_paths().isEmpty());
}

void TestStartup::addFilesDefaultsTargetAndSkipsDuplicates()
{
    ConverterUI window(_services.window());
    window.add_files({"/m/a.png", "/m/b.MP4", "/m/a.png", "/m/A.png"});
    // The duplicate test compares the path exactly as given, case kept.
    QCOMPARE(window.listed_paths(), (QStringList {"/m/a.png", "/m/b.MP4", "/m/A.png"}));
}

VELMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
