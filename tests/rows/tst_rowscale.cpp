// Rows and the per-file dialogs measure in device-independent pixels: on a scaled screen Qt
// scales them once, so their sizes in those pixels are the ones at 100 %, and only pictures are
// made at the screen's ratio. The test runs itself twice, at QT_SCALE_FACTOR 1 and 1.5, and
// compares what each run measured.
#include "engine/jobs/jobrecords.h"
#include "rows/filerow.h"
#include "rows/optionsdialog.h"
#include "rows/watermarkdialog.h"
#include "support/rowenv.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "translations/translations.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Where reportSizes writes what it measured; unset, reportSizes is skipped.
constexpr const char *REPORT_VARIABLE = "VELMORA_ROW_SIZES_REPORT";

// Every run translates into English, so the labels carry the same text at both scales and only the
// scale can change their sizes.
Translator english()
{
    return [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); };
}

// Formats a size the way the report lines carry it: QSize(60, 40) becomes "60x40".
QString text_of(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

}  // namespace

// sizesAlikeAtEveryScale drives the test, and reportSizes measures only when it runs in a child
// process started with REPORT_VARIABLE set.
class TestRowScale final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizesAlikeAtEveryScale();
    void reportSizes();
};

void TestRowScale::initTestCase()
{
    testing::isolateSettings();
}

void TestRowScale::sizesAlikeAtEveryScale()
{
    // Holds the two report files. They are removed when the directory goes out of scope at the end
    // of the slot.
    QTemporaryDir dir;
    // Keyed by the scale string, so "1" and "1.5" can be looked up after both runs.
    QMap<QString, QStringList> reports;
    for (const QString &scale : {QStringLiteral("1"), QStringLiteral("1.5")}) {
        const QString report = dir.filePath(QStringLiteral("sizes-") + scale);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        // The offscreen platform lets the child show and expose windows without a display, and
        // QT_SCALE_FACTOR applies to it as to any other platform.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QString::fromLatin1(REPORT_VARIABLE), report);
        run.setProcessEnvironment(environment);
        // The child's error output, where QtTest writes its failure messages, appears in this
        // test's own output.
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same executable and names only the reportSizes slot, so the child measures
        // and writes the report for the scale set above.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("tst_rowscale"), QStringLiteral("reportSizes")});
        // A hung child fails the test after 60 seconds instead of blocking it.
        QVERIFY(run.waitForFinished(60000));
        // QtTest exits with a nonzero code when a check in reportSizes fails, so a failure in the
        // child fails here too.
        QCOMPARE(run.exitCode(), 0);
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        reports.insert(scale, QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    const QStringList plain = reports.value(QStringLiteral("1"));
    const QStringList scaled = reports.value(QStringLiteral("1.5"));
    // A report that is empty or almost empty would make the comparison below pass with nothing in
    // it.
    QVERIFY(plain.size() > 5);
    // Lines are paired by index, so both runs must report the same controls in the same order.
    QCOMPARE(scaled.size(), plain.size());
    for (int i = 0; i < plain.size(); ++i) {
        // The tag is the first word of a line, for example "ratio" from "ratio 1.5".
        const QString what = plain.at(i).section(QLatin1Char(' '), 0, 0);
        if (what == QLatin1String("ratio")) {
            // The ratio lines show that the child really ran at the requested scale, so equal
            // sizes do not come from two unscaled runs.
            QCOMPARE(plain.at(i), QStringLiteral("ratio 1"));
            QCOMPARE(scaled.at(i), QStringLiteral("ratio 1.5"));
        } else if (what == QLatin1String("thumbnail-pixels")) {
            // The picture is made for the screen's pixels, so it stays sharp.
            QCOMPARE(plain.at(i), QStringLiteral("thumbnail-pixels 60x40"));
            // 60 × 1.5 = 90 and 40 × 1.5 = 60: the pixmap's pixel size follows the ratio exactly.
            QCOMPARE(scaled.at(i), QStringLiteral("thumbnail-pixels 90x60"));
        } else {
            // Every other line (row size and hints, each control's size, dialog hints) must be
            // identical at both scales.
            QCOMPARE(scaled.at(i), plain.at(i));
        }
    }
}

void TestRowScale::reportSizes()
{
    // Empty when the test is run directly.
    const QString report = qEnvironmentVariable(REPORT_VARIABLE);
    if (report.isEmpty()) {
        QSKIP("run by sizesAlikeAtEveryScale, at each scale");
    }
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("wide.png"));
    // A 300x200 image has the 3:2 proportion of the expected 60x40 thumbnail.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));

    testing::RecordedRowServices services;
    // The first line records the ratio that the run actually got.
    QStringList lines {QStringLiteral("ratio ") + QString::number(qApp->devicePixelRatio())};
    // Each mode can show different controls, so each reports its own lines, with the mode's text
    // as a prefix.
    for (const Mode mode : {Mode::Convert, Mode::Compress, Mode::Split, Mode::Join}) {
        auto item = std::make_unique<FileItem>();
        item->path = picture;
        item->fmt.set(QStringLiteral("JPG"));
        // The row takes ownership of the item.
        FileRow row(std::move(item), services.services(), english(), mode);
        // A fixed width of 900 keeps widths comparable between runs. The height stays whatever the
        // row chose.
        row.resize(900, row.height());
        row.show();
        // Sizes are read only after the window is exposed, once the layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        lines << QStringLiteral("row-%1 %2 %3 %4")
                     .arg(mode_text(mode), text_of(row.size()), text_of(row.sizeHint()),
                          text_of(row.minimumSizeHint()));
        // Only named controls visible in the row are reported. Unnamed internal widgets would add
        // lines that no one checks.
        for (QWidget *control : row.findChildren<QWidget *>()) {
            if (!control->objectName().isEmpty() && control->isVisibleTo(&row)) {
                lines
                    << QStringLiteral("%1-%2 %3").arg(mode_text(mode), control->objectName(), text_of(control->size()));
            }
        }
        if (mode == Mode::Convert) {
            auto *thumbnail = row.findChild<QLabel *>(QStringLiteral("preview_lbl"));
            // Polls until the thumbnail is set, because it may not be there yet when the row is
            // first exposed.
            QTRY_VERIFY(!thumbnail->pixmap(Qt::ReturnByValue).isNull());
            lines << QStringLiteral("thumbnail-pixels ") + text_of(thumbnail->pixmap(Qt::ReturnByValue).size());
        }
    }

    FileItem video;
    video.path = dir.filePath(QStringLiteral("clip.mkv"));
    video.fmt.set(QStringLiteral("MP4"));
    // The probe callable returns an empty MediaInfo, so no media is read and clip.mkv never has to
    // exist.
    OptionsDialog options(video, english(), services.probes, nullptr,
                          {[](const QString &, int) { return MediaInfo(); }, 1000});
    WatermarkDialog watermark(english(), nullptr);
    // The dialogs are never shown. Only their size hints are reported, under their class names.
    for (QDialog *dialog : {static_cast<QDialog *>(&options), static_cast<QDialog *>(&watermark)}) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromLatin1(dialog->metaObject()->className()), text_of(dialog->sizeHint()),
                          text_of(dialog->minimumSizeHint()));
    }

    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Lines are joined without a trailing newline. The reader splits them with SkipEmptyParts
    // either way.
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

VELMORA_TEST_MAIN(TestRowScale)
#include "tst_rowscale.moc"
