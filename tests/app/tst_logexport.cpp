// The error log file: its text for the rows, and writing it.
#include "app/logexport.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// Registering these types lets them be used as QFETCH data columns.
Q_DECLARE_METATYPE(LineBreaks)
Q_DECLARE_METATYPE(ErrorLogEntry)

class TestLogExport final : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void writesAndReplaces();
    void failureNamesFileAndReason_data();
    void failureNamesFileAndReason();
};

void TestLogExport::text_data()
{
    QTest::addColumn<QList<ErrorLogEntry>>("entries");
    QTest::addColumn<LineBreaks>("breaks");
    QTest::addColumn<QString>("text");
    // Entries with an empty message count as not failed, so two of them give an empty log.
    QTest::newRow("no failed rows") << QList<ErrorLogEntry> {{"/v/a.mp4", ""}, {"/v/b.mp4", ""}} << LineBreaks::Lf
                                    << "";
    // Each failed entry becomes a "--- FILE: path ---" header, its message and one line break. A
    // message that does not end with a break, such as these two, gets no blank line after it.
    QTest::newRow("two failed rows in list order, the done row left out")
        << QList<ErrorLogEntry> {{"/v/b.mp4", "FFmpeg Error: bad\nsecond line"},
                                 {"/v/ok.mp4", ""},
                                 {"/v/a.png", "Image Error: x"}}
        << LineBreaks::Lf
        << "--- FILE: /v/b.mp4 ---\nFFmpeg Error: bad\nsecond line\n--- FILE: /v/a.png ---\nImage Error: x\n";
    // For this message, the expected log puts the text after the bracketed prefix first, followed
    // by a blank line and then the whole message. The message already ends with a line break, so
    // the added break leaves a blank line at the end.
    QTest::newRow("FFmpeg's output: the cause first, then every line")
        << QList<ErrorLogEntry> {{"/v/c.mp4",
                                  "FFmpeg error: ffmpeg version 5.1.6\n  built with gcc 12\n"
                                  "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55b07ff30840] moov atom not found\n"
                                  "/v/c.mp4: Invalid data found when processing input\n"}}
        << LineBreaks::Lf
        << "--- FILE: /v/c.mp4 ---\nmoov atom not found\n\nFFmpeg error: ffmpeg version 5.1.6\n  built with gcc 12\n"
           "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55b07ff30840] moov atom not found\n"
           "/v/c.mp4: Invalid data found when processing input\n\n";
    // Lone line feeds are turned into CR LF, while existing CR LF pairs stay as they are instead
    // of becoming CR CR LF.
    QTest::newRow("CR LF throughout, none doubled")
        << QList<ErrorLogEntry> {{"C:/v/b.mp4", "one\r\ntwo\n"}} << LineBreaks::CrLf
        << "--- FILE: C:/v/b.mp4 ---\r\none\r\ntwo\r\n\r\n";
}

void TestLogExport::text()
{
    QFETCH(QList<ErrorLogEntry>, entries);
    QFETCH(LineBreaks, breaks);
    QFETCH(QString, text);
    QCOMPARE(build_error_log(entries, breaks), text);
}

void TestLogExport::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error_logs.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is longer than the new one, so any part of it left behind would make the
    // compare below fail.
    old.write("an older and much longer export that must not survive in part");
    old.close();
    // The path contains a non-ASCII letter, so the UTF-8 encoding is exercised.
    const QString text = QStringLiteral("--- FILE: /v/ü.mp4 ---\nFehler\n");
    const LogExportResult result = write_error_log(path, text);
    QVERIFY(result.written);
    // The result carries the bare file name, not the full path.
    QCOMPARE(result.file_name, QStringLiteral("error_logs.txt"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), text.toUtf8());  // UTF-8, no byte-order mark
}

void TestLogExport::failureNamesFileAndReason_data()
{
    QTest::addColumn<QString>("relative_path");
    QTest::newRow("folder missing") << "gone/logs.txt";
    QTest::newRow("a folder of that name") << "logs.txt";
}

void TestLogExport::failureNamesFileAndReason()
{
    QFETCH(QString, relative_path);
    QTemporaryDir dir;
    // A folder named logs.txt is made. One data row writes under a folder that does not exist; the
    // other targets that folder itself.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logs.txt")));
    const LogExportResult result = write_error_log(dir.filePath(relative_path), QStringLiteral("x\n"));
    QVERIFY(!result.written);
    // Both failures report the file name logs.txt together with a reason.
    QCOMPARE(result.file_name, QStringLiteral("logs.txt"));
    QVERIFY(!result.reason.isEmpty());
    // The folder in the way must survive the failed write.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("logs.txt"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());  // no temporary left behind
}

VELMORA_TEST_GUILESS_MAIN(TestLogExport)
#include "tst_logexport.moc"
