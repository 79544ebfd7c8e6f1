/*
 * Checks the media-kind helpers: the fixed extension sets, the target list and default target for
 * an extension, byte-size text and extension extraction. Each data-driven slot pairs with a _data
 * slot that fills its rows. initTestCase runs once before every slot and switches the default
 * locale to German, so the size rows are checked under a comma decimal separator. Extension rows
 * mix upper and lower case to show that matching ignores case.
 */
#include "engine/jobs/mediakinds.h"
#include "support/testmain.h"

#include <QLocale>
#include <QtTest>

#include <clocale>

namespace {

// Splits on single spaces; empty parts are skipped, so the expected lists can be written as plain
// space-separated words.
QStringList list(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The full image target list, expected wherever no offered target shares the extension's name,
// such as .jpeg, .tiff and .bmp.
const char *const IMAGE_ALL = "PNG ICO JPG GIF WEBP SVG";
// Video targets include GIF and every audio target; an extension with a same-named target gets
// this list with that one entry taken out, order kept.
const char *const VIDEO_ALL = "MP4 AVI MOV MKV WEBM GIF MP3 WAV OGG FLAC AAC M4A";
// The video list without GIF, offered for audio inputs.
const char *const AUDIO_ALL = "MP4 AVI MOV MKV WEBM MP3 WAV OGG FLAC AAC M4A";
// Offered for anything not in the three sets, including empty and dotless text.
const char *const OTHER = "PNG ICO JPG SVG GIF MP4 MP3 WAV";

}  // namespace

class TestMediaKinds final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void setsAreFixedAndDisjoint();
    void targetsFor_data();
    void targetsFor();
    void defaultTargetWorksForItsKind_data();
    void defaultTargetWorksForItsKind();
    void fmtSize_data();
    void fmtSize();
    void extensionOf_data();
    void extensionOf();
};

void TestMediaKinds::initTestCase()
{
    // Sizes must keep their point under a locale whose decimal separator is a comma. The C
    // library's locale is switched too where the machine has it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the named locale is not installed; the test then carries on with
    // only Qt's default switched.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        qInfo("de_DE.UTF-8 is not installed; only Qt's default locale is German");
    }
    // Confirms the switch took effect; without it the size rows would pass even if formatting used
    // the locale's separator.
    QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
}

void TestMediaKinds::setsAreFixedAndDisjoint()
{
    // Pinning the counts makes any added or dropped extension fail here first.
    QCOMPARE(velmora::IMAGE_EXTS.size(), 14);
    QCOMPARE(velmora::VIDEO_EXTS.size(), 16);
    QCOMPARE(velmora::AUDIO_EXTS.size(), 11);
    // Pairwise disjoint sets mean every known extension belongs to exactly one kind.
    QVERIFY(!velmora::IMAGE_EXTS.intersects(velmora::VIDEO_EXTS));
    QVERIFY(!velmora::IMAGE_EXTS.intersects(velmora::AUDIO_EXTS));
    QVERIFY(!velmora::VIDEO_EXTS.intersects(velmora::AUDIO_EXTS));
    QVERIFY(velmora::IMAGE_EXTS.contains(QStringLiteral(".jpeg")));
    QVERIFY(velmora::IMAGE_EXTS.contains(QStringLiteral(".tiff")));
    QVERIFY(velmora::IMAGE_EXTS.contains(QStringLiteral(".tif")));
    QVERIFY(!velmora::IMAGE_EXTS.contains(QStringLiteral(".pdf")));
}

void TestMediaKinds::targetsFor_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("expected");

    // Each row expects the kind's list minus the entry named like the extension: ".png" gives
    // IMAGE_ALL without PNG, and ".PNG" gives the same.
    QTest::newRow(".png drops PNG") << ".png" << list("ICO JPG GIF WEBP SVG");
    QTest::newRow(".PNG as .png") << ".PNG" << list("ICO JPG GIF WEBP SVG");
    QTest::newRow(".jpg drops JPG") << ".jpg" << list("PNG ICO GIF WEBP SVG");
    // Only an exact name match is dropped, so .jpeg still offers JPG.
    QTest::newRow(".jpeg keeps JPG") << ".jpeg" << list(IMAGE_ALL);
    QTest::newRow(".gif drops GIF") << ".gif" << list("PNG ICO JPG WEBP SVG");
    QTest::newRow(".svg drops SVG") << ".svg" << list("PNG ICO JPG GIF WEBP");
    QTest::newRow(".Ico drops ICO") << ".Ico" << list("PNG JPG GIF WEBP SVG");
    QTest::newRow(".tiff keeps all") << ".tiff" << list(IMAGE_ALL);
    QTest::newRow(".bmp keeps all") << ".bmp" << list(IMAGE_ALL);
    QTest::newRow(".tif keeps all") << ".tif" << list(IMAGE_ALL);
    QTest::newRow(".jfif keeps JPG") << ".jfif" << list(IMAGE_ALL);
    for (const char *ext : {".heic", ".HEIF", ".avif"}) {
        QTest::addRow("%s phone photo", ext) << ext << list(IMAGE_ALL);
    }

    // .mp4 removes MP4 from VIDEO_ALL; GIF and the audio targets stay.
    QTest::newRow(".mp4 drops MP4") << ".mp4" << list("AVI MOV MKV WEBM GIF MP3 WAV OGG FLAC AAC M4A");
    QTest::newRow(".MKV drops MKV") << ".MKV" << list("MP4 AVI MOV WEBM GIF MP3 WAV OGG FLAC AAC M4A");
    QTest::newRow(".wmv keeps all") << ".wmv" << list(VIDEO_ALL);
    QTest::newRow(".flv keeps all") << ".flv" << list(VIDEO_ALL);
    for (const char *ext : {".m4v", ".3gp", ".ts", ".mts", ".m2ts", ".mpg", ".mpeg", ".vob", ".ogv"}) {
        QTest::addRow("%s is video", ext) << ext << list(VIDEO_ALL);
    }

    // Audio lists never hold GIF; .m4a drops only M4A.
    QTest::newRow(".m4a") << ".m4a" << list("MP4 AVI MOV MKV WEBM MP3 WAV OGG FLAC AAC");
    QTest::newRow(".mp3") << ".mp3" << list("MP4 AVI MOV MKV WEBM WAV OGG FLAC AAC M4A");
    QTest::newRow(".flac") << ".flac" << list("MP4 AVI MOV MKV WEBM MP3 WAV OGG AAC M4A");
    QTest::newRow(".wav") << ".wav" << list("MP4 AVI MOV MKV WEBM MP3 OGG FLAC AAC M4A");
    for (const char *ext : {".opus", ".wma", ".aiff", ".AIF", ".ac3"}) {
        QTest::addRow("%s is audio", ext) << ext << list(AUDIO_ALL);
    }

    // Empty text, an unknown suffix, a lone dot and "png" without its dot all fall back to OTHER.
    QTest::newRow("empty") << "" << list(OTHER);
    QTest::newRow(".xyz") << ".xyz" << list(OTHER);
    QTest::newRow("lone dot") << "." << list(OTHER);
    QTest::newRow("no dot") << "png" << list(OTHER);
}

void TestMediaKinds::targetsFor()
{
    QFETCH(QString, ext);
    QFETCH(QStringList, expected);
    // QStringList comparison checks order as well as members.
    QCOMPARE(velmora::targets_for(ext), expected);
}

void TestMediaKinds::defaultTargetWorksForItsKind_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");

    // Audio never starts on a video target, which fails without a cover picture.
    QTest::newRow(".mp3 to WAV") << ".mp3"
                                 << "WAV";
    // Upper-case .MP3 gets the same default as .mp3.
    QTest::newRow(".MP3 to WAV") << ".MP3"
                                 << "WAV";
    for (const char *audio : {".wav", ".flac", ".ogg", ".aac", ".m4a", ".M4A"}) {
        QTest::addRow("%s to MP3", audio) << audio << "MP3";
    }
    // Non-audio kinds default to the first offered target: .mp4 loses MP4 so AVI comes first,
    // while .mkv keeps MP4 first.
    QTest::newRow(".mp4: first offered") << ".mp4"
                                         << "AVI";
    QTest::newRow(".mkv: first offered") << ".mkv"
                                         << "MP4";
    QTest::newRow(".png: first offered") << ".png"
                                         << "ICO";
    QTest::newRow(".jpg: first offered") << ".jpg"
                                         << "PNG";
    // Unknown kinds take OTHER's first entry, PNG.
    QTest::newRow("unknown kind") << ".xyz"
                                  << "PNG";
    QTest::newRow("no extension") << ""
                                  << "PNG";
}

void TestMediaKinds::defaultTargetWorksForItsKind()
{
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    QCOMPARE(velmora::default_target_for(ext), expected);
    // Ties the default to targets_for, so a default that the list would not offer fails.
    QVERIFY(velmora::targets_for(ext).contains(expected));
}

void TestMediaKinds::fmtSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");

    // Below 1024 the count is shown in B. From 1024 it is divided by 1024 and shown in KB with one
    // decimal, and from 1048576 it is shown in MB. Examples: 1075/1024 = 1.0498 gives 1.0 and
    // 1127/1024 = 1.1006 gives 1.1.
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("largest B") << qint64(1023) << "1023 B";
    QTest::newRow("one KiB") << qint64(1024) << "1.0 KB";
    QTest::newRow("1075 rounds down") << qint64(1075) << "1.0 KB";
    QTest::newRow("1127 rounds up") << qint64(1127) << "1.1 KB";
    QTest::newRow("one and a half KiB") << qint64(1536) << "1.5 KB";
    // 1048575/1024 = 1023.999, which rounds to 1024.0 while staying in KB, because the unit is
    // chosen from the byte count.
    QTest::newRow("largest KB rounds to 1024.0") << qint64(1048575) << "1024.0 KB";
    QTest::newRow("one MiB") << qint64(1048576) << "1.0 MB";
    QTest::newRow("2.5 MiB") << qint64(2621440) << "2.5 MB";
    // No unit above MB: 5368709120/1048576 = 5120.0 MB.
    QTest::newRow("5 GiB stays MB") << qint64(5) * 1024 * 1024 * 1024 << "5120.0 MB";
    // 2^40 bytes / 1048576 = 1048576.0, written with a point and no digit grouping, even though
    // the German locale would group the digits and use a comma.
    QTest::newRow("large, no grouping") << qint64(1099511627776) << "1048576.0 MB";
}

void TestMediaKinds::fmtSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(velmora::fmt_size(bytes), expected);
}

void TestMediaKinds::extensionOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // The result is lower case, keeps its dot and comes from the last dot of the file name only. A
    // dot in a folder name, or a leading dot alone, gives empty text.
    QTest::newRow("upper case") << "/tmp/shots/Photo.PNG"
                                << ".png";
    QTest::newRow("last dot only") << "/tmp/a/archive.tar.gz"
                                   << ".gz";
    QTest::newRow("dot in a folder name") << "/tmp/v1.2/README"
                                          << "";
    QTest::newRow("relative") << "clip.Mp4"
                              << ".mp4";
    QTest::newRow("leading dot only") << "/home/u/.bashrc"
                                      << "";
    QTest::newRow("hidden with extension") << "/home/u/.hidden.png"
                                           << ".png";
}

void TestMediaKinds::extensionOf()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(velmora::extension_of(path), expected);
}

VELMORA_TEST_GUILESS_MAIN(TestMediaKinds)
#include "tst_mediakinds.moc"
