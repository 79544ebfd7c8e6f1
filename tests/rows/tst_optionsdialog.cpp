/*
 * Tests OptionsDialog, which edits the conversion settings of one FileItem. Most cases build the
 * dialog through opened() with a probe that returns made-up MediaInfo, wait for media_info_shown,
 * set its named child widgets, then click OK or close it. They then check what was written back to
 * the item. Every dialog shares the _probes pool, so cases that hold a probe back use a semaphore
 * gate and wait for the pool to go idle before checking that a late answer changed nothing. Other
 * cases call the dialog's pure rules directly (typed_option_problems, the stream entry lists,
 * contrast_ratio) or set the global theme, which they put back to Light and the default theme
 * colour.
 */
#include "fluent/theme.h"
#include "fluent/tokens.h"
#include "rows/optionschecks.h"
#include "rows/optionsdialog.h"
#include "rows/optionsmediainfo.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSemaphore>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// Longer than 50 characters, so an entry built from it shows only its first 50 characters.
// streamEntryTexts shows the cut text ending in "stere...".
const QString LONG_LINE =
    QStringLiteral("Stream #0:1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp (default) with a long tail");
// Shorter than 50 characters, so entry texts keep the whole line and only gain the trailing "...".
const QString SHORT_LINE = QStringLiteral("Stream #0:2(fre): Audio: ac3");

// Each call hands the dialog a Translator that always asks translate() for English, so label texts
// can be compared with literal English strings.
Translator english()
{
    return [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); };
}

// Only path and target format are set; every other field keeps its FileItem default. That lets the
// OK and cancel cases see what the dialog writes on its own.
FileItem makeItem(const QString &path, const QString &fmt)
{
    FileItem item;
    item.path = path;
    item.fmt.set(fmt);
    return item;
}

// Codec, resolution and frame rate are fixed. The first audio line is LONG_LINE and any further
// ones are SHORT_LINE. Subtitle lines are numbered from stream 3, so videoInfo(2, 2) gives "Stream
// #0:3" and "Stream #0:4". The "tracks stored" row relies on this.
MediaInfo videoInfo(int audio, int subtitles)
{
    MediaInfo info;
    info.codec = QStringLiteral("h264");
    info.res = QStringLiteral("1920x1080");
    info.fps = QStringLiteral("29.97");
    MediaInfo::Streams streams;
    for (int index = 0; index < audio; ++index) {
        streams.audio << (index == 0 ? LONG_LINE : SHORT_LINE);
    }
    for (int index = 0; index < subtitles; ++index) {
        streams.subtitle << QStringLiteral("Stream #0:%1(eng): Subtitle: subrip").arg(3 + index);
    }
    info.streams = streams;
    return info;
}

// A probe that answers at once.
OptionsProbe::Setup answering(const MediaInfo &info)
{
    // The path and the int argument are ignored, so every dialog gets the same info. The second
    // value is the probe's limit, set high so it never runs out first.
    return {[info](const QString &, int) { return info; }, 10000};
}

// A probe that answers only when the test releases the gate.
OptionsProbe::Setup gated(const std::shared_ptr<QSemaphore> &gate, const MediaInfo &info)
{
    // The lambda copies the shared_ptr, so the semaphore stays alive for a probe still waiting
    // after the test's own scope has ended.
    return {[gate, info](const QString &, int) {
                // Blocks the probe until the test calls release(). One release lets exactly one
                // waiting probe through, and the limit of 60000 keeps that probe from ending on
                // its own first.
                gate->acquire();
                return info;
            },
            60000};
}

// findChild searches recursively by objectName and returns null when no child matches that name
// and type.
template<typename T> T *child(const QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

// There is no null check, so every name passed here must be a QLabel that the dialog really
// builds.
QString labelText(const QWidget *dialog, const char *name)
{
    return child<QLabel>(dialog, name)->text();
}

// Every field of an item, to see that nothing changed.
QStringList snapshot(const FileItem &item)
{
    // Optional fields with no value become "<absent>", so a field that was never set and one set
    // to an empty string compare as different.
    auto optional = [](const std::optional<QString> &value) { return value ? *value : QStringLiteral("<absent>"); };
    return {item.path,
            item.fmt.get(),
            item.ico_size,
            item.bg_color,
            QString::number(item.gif_frame),
            item.bitrate,
            item.resolution,
            item.audio_bg_mode,
            item.audio_bg_path,
            item.volume ? QString::number(*item.volume) : QStringLiteral("<absent>"),
            optional(item.fps),
            optional(item.audio_stream),
            optional(item.sub_stream),
            optional(item.start_time),
            optional(item.end_time)};
}

}  // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name.
class TestOptionsDialog final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fieldsForKindAndTarget_data();
    void fieldsForKindAndTarget();
    void showsWhatTheProbeFound();
    void okStoresTheFields();
    void okOnAnImageStoresNeutralValues();
    void volumeSurvivesEveryWholePercent();
    void streamLists_data();
    void streamLists();
    void streamEntryTexts();
    void customBackground();
    void colourButton();
    void closingLeavesTheItemUntouched_data();
    void closingLeavesTheItemUntouched();
    void okBeforeTheProbeAnswersKeepsStreams();
    void hangingProbeEndsInUnknownAtTheLimit();
    void lateAnswerIsDropped_data();
    void lateAnswerIsDropped();
    void everyControlIsNamed();
    void followsTheTheme();

    void typedOptionRules_data();
    void typedOptionRules();
    void typedFieldsHoldOk();
    void volumeShowsItsValue();
    void contrastRatio_data();
    void contrastRatio();
    void mediaInfoReadable_data();
    void mediaInfoReadable();

private:
    // Builds the dialog and lets the probe answer.
    std::unique_ptr<OptionsDialog> opened(FileItem &item, const MediaInfo &info = {});

    // Every dialog of the test probes here.
    ProbePool _probes;
};

// Builds the dialog with an answering probe and spins the event loop until the probe's answer has
// been shown, so the media labels and stream lists exist before the caller looks at them.
std::unique_ptr<OptionsDialog> TestOptionsDialog::opened(FileItem &item, const MediaInfo &info)
{
    auto dialog = std::make_unique<OptionsDialog>(item, english(), _probes, nullptr, answering(info));
    // The spy is attached only after construction. A media_info_shown emitted inside the
    // constructor would not be counted, and the wait below would time out.
    QSignalSpy shown(dialog.get(), &OptionsDialog::media_info_shown);
    // A timeout only warns, so the case goes on and fails at its first check on the media labels
    // or stream lists.
    if (!shown.wait(10000)) {
        qWarning("the probe did not answer");
    }
    return dialog;
}

void TestOptionsDialog::initTestCase()
{
    testing::isolateSettings();
}

// Any probe still running on the shared pool must finish before the test object and its ProbePool
// are destroyed.
void TestOptionsDialog::cleanupTestCase()
{
    QVERIFY(_probes.wait_for_idle(30000));
}

// fields is the sorted list of field_keys(). audioVideo says whether the volume, fps, start and
// end widgets are visible. dash says whether the "no_options" label is shown.
void TestOptionsDialog::fieldsForKindAndTarget_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("audioVideo");
    QTest::addColumn<bool>("dash");

    // JPG gets a background colour field because that target is expected to need one. WEBP below
    // builds no field at all, so the "no options" dash appears instead.
    QTest::newRow("png to jpg") << "/m/a.png"
                                << "JPG" << QStringList {"bg_color"} << false << false;
    QTest::newRow("png to webp") << "/m/a.png"
                                 << "WEBP" << QStringList {} << false << true;
    // The upper-case ".PNG" checks that the source extension is matched without regard to case.
    QTest::newRow("png to ico") << "/m/a.PNG"
                                << "ICO" << QStringList {"ico_size"} << false << false;
    QTest::newRow("gif to png") << "/m/a.gif"
                                << "PNG" << QStringList {"gif_frame"} << false << false;
    QTest::newRow("gif to jpg") << "/m/a.gif"
                                << "JPG" << QStringList {"bg_color", "gif_frame"} << false << false;
    // An SVG source gets no gif_frame or ico field for PNG, so only the dash shows.
    QTest::newRow("svg to png") << "/m/a.svg"
                                << "PNG" << QStringList {} << false << true;
    // A video source gets bitrate and resolution for video, GIF and audio-only targets alike.
    QTest::newRow("video to mp4") << "/m/a.mkv"
                                  << "MP4" << QStringList {"bitrate", "resolution"} << true << false;
    QTest::newRow("video to gif") << "/m/a.mp4"
                                  << "GIF" << QStringList {"bitrate", "resolution"} << true << false;
    QTest::newRow("video to mp3") << "/m/a.mov"
                                  << "MP3" << QStringList {"bitrate", "resolution"} << true << false;
    QTest::newRow("audio to wav") << "/m/a.mp3"
                                  << "WAV" << QStringList {"bitrate"} << true << false;
    // An audio source going to a video container gets the album-art or custom background choice
    // and its row, plus resolution, but no bitrate field.
    QTest::newRow("audio to mp4") << "/m/a.flac"
                                  << "MP4" << QStringList {"audio_bg_mode", "audio_bg_row", "resolution"} << true
                                  << false;
    // With an unknown extension the target alone decides: a video target gives resolution, an
    // audio target gives bitrate, and an image target gives nothing.
    QTest::newRow("no kind to mp4") << "/m/a.xyz"
                                    << "MP4" << QStringList {"resolution"} << true << false;
    QTest::newRow("no kind to mp3") << "/m/a.xyz"
                                    << "MP3" << QStringList {"bitrate"} << true << false;
    QTest::newRow("no kind to wav") << "/m/noext"
                                    << "WAV" << QStringList {"bitrate"} << true << false;
    QTest::newRow("no kind to png") << "/m/a.xyz"
                                    << "PNG" << QStringList {} << false << true;
}

// opened() uses empty MediaInfo here, so the fields depend only on source kind and target.
void TestOptionsDialog::fieldsForKindAndTarget()
{
    QFETCH(QString, path);
    QFETCH(QString, fmt);
    QFETCH(QStringList, fields);
    QFETCH(bool, audioVideo);
    QFETCH(bool, dash);

    FileItem item = makeItem(path, fmt);
    const auto dialog = opened(item);
    // field_keys() order is not part of the contract, so the list is sorted before it is compared
    // with the sorted expected list.
    QStringList built = dialog->field_keys();
    built.sort();
    QCOMPARE(built, fields);
    // These four widgets always exist. Only their visibility changes with the kind, which is why
    // isVisibleTo is checked rather than whether they exist.
    for (const char *name : {"volume", "fps", "start_time", "end_time"}) {
        QCOMPARE(child<QWidget>(dialog.get(), name)->isVisibleTo(dialog.get()), audioVideo);
    }
    QCOMPARE(child<QLabel>(dialog.get(), "no_options")->isVisibleTo(dialog.get()), dash);
    QVERIFY(child<QAbstractButton>(dialog.get(), "ok") != nullptr);
    // The range is checked only where a gif_frame spin box exists, which is just the GIF-source
    // rows.
    if (auto *frame = qobject_cast<QSpinBox *>(dialog->field(QStringLiteral("gif_frame")))) {
        QCOMPARE(frame->minimum(), 0);
        QCOMPARE(frame->maximum(), 999);
    }
}

// After the probe answers, the labels show the probed values with their English prefixes. With
// zero audio and zero subtitle streams no stream combo is built.
void TestOptionsDialog::showsWhatTheProbeFound()
{
    FileItem video = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    auto dialog = opened(video, videoInfo(0, 0));
    QCOMPARE(labelText(dialog.get(), "lbl_codec"), QStringLiteral("Codec: h264"));
    QCOMPARE(labelText(dialog.get(), "lbl_res"), QStringLiteral("Resolution: 1920x1080"));
    QVERIFY(child<QLabel>(dialog.get(), "lbl_fps")->isVisibleTo(dialog.get()));
    QCOMPARE(labelText(dialog.get(), "lbl_fps"), QStringLiteral("Frame Rate: 29.97"));
    // Empty stream lists build no lists.
    QVERIFY(dialog->field(QStringLiteral("audio_stream_cb")) == nullptr);

    // A picture never shows a frame rate, even when FFmpeg prints one.
    FileItem picture = makeItem(QStringLiteral("/m/a.gif"), QStringLiteral("PNG"));
    // Assigning a new dialog destroys the first one. The GIF source gets the same info with a
    // frame rate, yet the fps label stays hidden.
    dialog = opened(picture, videoInfo(0, 0));
    QVERIFY(!child<QLabel>(dialog.get(), "lbl_fps")->isVisibleTo(dialog.get()));
}

// Sets each field to a non-default value, then checks that OK copies each one to the item. Typed
// texts are stored trimmed, and path and fmt come through unchanged.
void TestOptionsDialog::okStoresTheFields()
{
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    const auto dialog = opened(item, videoInfo(2, 1));
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("bitrate")))->setCurrentText(QStringLiteral("320k"));
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("resolution")))->setCurrentText(QStringLiteral("1280x720"));
    // The slider works in whole percent, so 35 is stored as volume 0.35.
    child<QAbstractSlider>(dialog.get(), "volume")->setValue(35);
    child<QLineEdit>(dialog.get(), "fps")->setText(QStringLiteral("  30 "));
    child<QLineEdit>(dialog.get(), "start_time")->setText(QStringLiteral(" 00:00:05"));
    child<QLineEdit>(dialog.get(), "end_time")->setText(QStringLiteral("00:01:00\t"));
    // The audio entries are Default, Track 1 and Track 2, so index 2 stores stream "1". Sub index
    // 0 is None, which stores "none".
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("audio_stream_cb")))->setCurrentIndex(2);
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("sub_stream_cb")))->setCurrentIndex(0);

    QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(item.bitrate, QStringLiteral("320k"));
    QCOMPARE(item.resolution, QStringLiteral("1280x720"));
    QCOMPARE(item.volume, std::optional<double>(0.35));
    QCOMPARE(item.fps, std::optional<QString>(QStringLiteral("30")));
    QCOMPARE(item.start_time, std::optional<QString>(QStringLiteral("00:00:05")));
    QCOMPARE(item.end_time, std::optional<QString>(QStringLiteral("00:01:00")));
    QCOMPARE(item.audio_stream, std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(item.sub_stream, std::optional<QString>(QStringLiteral("none")));
    QCOMPARE(item.fmt.get(), QStringLiteral("MP4"));
    QCOMPARE(item.path, QStringLiteral("/m/a.mkv"));
}

// An image target hides the audio and video widgets, yet OK still writes volume 1.0 and empty fps,
// start and end strings. With no stream list built, audio_stream stays absent.
void TestOptionsDialog::okOnAnImageStoresNeutralValues()
{
    FileItem item = makeItem(QStringLiteral("/m/a.png"), QStringLiteral("ICO"));
    const auto dialog = opened(item);
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("ico_size")))->setCurrentText(QStringLiteral("48x48"));
    QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    QCOMPARE(item.ico_size, QStringLiteral("48x48"));
    QCOMPARE(item.volume, std::optional<double>(1.0));
    QCOMPARE(item.fps, std::optional<QString>(QString()));
    QCOMPARE(item.start_time, std::optional<QString>(QString()));
    QCOMPARE(item.end_time, std::optional<QString>(QString()));
    QVERIFY(!item.audio_stream.has_value());
}

// Walks 0 to 200 percent. The slider must show exactly the percent, and OK must give back a volume
// equal with == to percent / 100.0, so converting to the slider and back loses nothing for any
// whole percent.
void TestOptionsDialog::volumeSurvivesEveryWholePercent()
{
    for (int percent = 0; percent <= 200; ++percent) {
        const double volume = percent / 100.0;
        FileItem item = makeItem(QStringLiteral("/m/a.mp3"), QStringLiteral("WAV"));
        item.volume = volume;
        // Built without waiting for the probe, so OK here is clicked while the probe may still be
        // pending.
        OptionsDialog dialog(item, english(), _probes, nullptr, answering({}));
        QCOMPARE(child<QAbstractSlider>(&dialog, "volume")->value(), percent);
        QTest::mouseClick(child<QAbstractButton>(&dialog, "ok"), Qt::LeftButton);
        // The percent in the failure message tells which step lost precision.
        QVERIFY2(item.volume == volume, qPrintable(QString::number(percent)));
    }
}

// storedAudio and storedSub are put on the item before opening. shownAudio and shownSub are the
// combos' current texts, and savedAudio and savedSub are what OK leaves, with "<absent>" for no
// value.
void TestOptionsDialog::streamLists_data()
{
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("subtitles");
    QTest::addColumn<QString>("storedAudio");  // "<absent>" for none
    QTest::addColumn<QString>("storedSub");
    QTest::addColumn<QString>("shownAudio");  // "<no list>" when not built
    QTest::addColumn<QString>("shownSub");
    QTest::addColumn<QString>("savedAudio");
    QTest::addColumn<QString>("savedSub");

    // Both with no value and with an empty string, audio and subtitles open on Default and OK
    // saves "".
    QTest::newRow("nothing stored") << 2 << 1 << "<absent>"
                                    << "<absent>"
                                    << "Default"
                                    << "Default"
                                    << ""
                                    << "";
    QTest::newRow("empty stored") << 2 << 1 << ""
                                  << ""
                                  << "Default"
                                  << "Default"
                                  << ""
                                  << "";
    // A stored index selects that track. "1" picks the second entry, Track 2, or Sub 2 on stream
    // 4, and OK saves "1" back.
    QTest::newRow("tracks stored") << 2 << 2 << "1"
                                   << "1"
                                   << "Track 2: " + SHORT_LINE + "..."
                                   << "Sub 2: Stream #0:4(eng): Subtitle: subrip..."
                                   << "1"
                                   << "1";
    // "none" selects the None subtitle entry. Stored audio "0" selects Track 1, whose text is cut
    // after 50 characters.
    QTest::newRow("no subtitles") << 1 << 1 << "0"
                                  << "none"
                                  << "Track 1: " + LONG_LINE.left(50) + "..."
                                  << "None"
                                  << "0"
                                  << "none";
    // An index past the end or one that is not a number falls back to Default for audio and to
    // None for subtitles, and OK then saves "" and "none".
    QTest::newRow("index past the end") << 2 << 1 << "7"
                                        << "7"
                                        << "Default"
                                        << "None"
                                        << ""
                                        << "none";
    QTest::newRow("not a number") << 1 << 1 << "x"
                                  << "x"
                                  << "Default"
                                  << "None"
                                  << ""
                                  << "none";
    // With no audio streams there is no audio combo, so the stored "1" is left as it was. The
    // subtitle combo still shows and saves "0".
    QTest::newRow("subtitles only") << 0 << 1 << "1"
                                    << "0"
                                    << "<no list>"
                                    << "Sub 1: Stream #0:3(eng): Subtitle: subrip..."
                                    << "1"
                                    << "0";
    // The sub value "none" is kept because no subtitle combo exists. The audio combo exists, so
    // its Default overwrites the absent value with "".
    QTest::newRow("audio only") << 1 << 0 << "<absent>"
                                << "none"
                                << "Default"
                                << "<no list>"
                                << ""
                                << "none";
}

// The item's fmt is MKV, a video target, so the stream combos can appear.
void TestOptionsDialog::streamLists()
{
    QFETCH(int, audio);
    QFETCH(int, subtitles);
    QFETCH(QString, storedAudio);
    QFETCH(QString, storedSub);
    QFETCH(QString, shownAudio);
    QFETCH(QString, shownSub);
    QFETCH(QString, savedAudio);
    QFETCH(QString, savedSub);

    const QString absent = QStringLiteral("<absent>");
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MKV"));
    // A row value of "<absent>" leaves the optional unset instead of storing the text.
    if (storedAudio != absent) {
        item.audio_stream = storedAudio;
    }
    if (storedSub != absent) {
        item.sub_stream = storedSub;
    }
    const auto dialog = opened(item, videoInfo(audio, subtitles));
    // Gives "<no list>" when the dialog built no combo for that key, so the table can say the list
    // was not built.
    auto shown = [&dialog](const char *key) {
        auto *list = qobject_cast<QComboBox *>(dialog->field(QString::fromLatin1(key)));
        return list != nullptr ? list->currentText() : QStringLiteral("<no list>");
    };
    QCOMPARE(shown("audio_stream_cb"), shownAudio);
    QCOMPARE(shown("sub_stream_cb"), shownSub);

    QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    // value_or maps an unset optional back to "<absent>" to match the table.
    QCOMPARE(item.audio_stream.value_or(absent), savedAudio);
    QCOMPARE(item.sub_stream.value_or(absent), savedSub);
}

// Each StreamEntry pairs the text shown with the value stored, and the value is the zero-based
// track index. Audio entries start with Default (empty value). Subtitle entries start with None
// ("none"), then Default.
void TestOptionsDialog::streamEntryTexts()
{
    const QList<StreamEntry> audio = audio_stream_entries({LONG_LINE, SHORT_LINE});
    // Two audio lines give three entries: Default plus one per line.
    QCOMPARE(audio.size(), 3);
    QCOMPARE(audio.at(0), StreamEntry(QStringLiteral("Default"), QString()));
    // The track text is "Track n: ", then the first 50 characters of the line, then "...".
    QCOMPARE(audio.at(1).first, QStringLiteral("Track 1: Stream #0:1(eng): Audio: aac (LC), 48000 Hz, stere..."));
    QCOMPARE(audio.at(2),
             StreamEntry(QStringLiteral("Track 2: ") + SHORT_LINE + QStringLiteral("..."), QStringLiteral("1")));
    // A single subtitle line gives None, Default, then Sub 1 with value "0".
    const QList<StreamEntry> subs = sub_stream_entries({SHORT_LINE});
    QCOMPARE(subs.at(0), StreamEntry(QStringLiteral("None"), QStringLiteral("none")));
    QCOMPARE(subs.at(1), StreamEntry(QStringLiteral("Default"), QString()));
    QCOMPARE(subs.at(2).second, QStringLiteral("0"));
}

// Two dialogs on the same item show that the background mode is stored and read back, and that the
// custom path survives when album art is chosen again.
void TestOptionsDialog::customBackground()
{
    FileItem item = makeItem(QStringLiteral("/m/song.mp3"), QStringLiteral("MP4"));
    {
        const auto dialog = opened(item);
        auto *mode = qobject_cast<QComboBox *>(dialog->field(QStringLiteral("audio_bg_mode")));
        QWidget *row = dialog->field(QStringLiteral("audio_bg_row"));
        QCOMPARE(mode->currentText(), QStringLiteral("Album Art"));
        QVERIFY(!row->isVisibleTo(dialog.get()));
        // Index 1 is the custom entry; choosing it must show the row with the path field at once.
        mode->setCurrentIndex(1);
        QVERIFY(row->isVisibleTo(dialog.get()));
        dialog->apply_background_path(QStringLiteral("/pics/back ground.gif"));
        // An empty path, as from a cancelled picker, must not clear the path set just before.
        dialog->apply_background_path(QString());  // a cancelled picker
        QCOMPARE(child<QLineEdit>(dialog.get(), "audio_bg_path")->text(), QStringLiteral("/pics/back ground.gif"));
        QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    }
    // The braces destroy the dialog before these checks, so the values were written by OK, not by
    // the destructor.
    QCOMPARE(item.audio_bg_mode, QStringLiteral("custom"));
    QCOMPARE(item.audio_bg_path, QStringLiteral("/pics/back ground.gif"));

    {
        // A stored "custom" mode must open on the custom entry with its row already visible.
        const auto dialog = opened(item);
        auto *mode = qobject_cast<QComboBox *>(dialog->field(QStringLiteral("audio_bg_mode")));
        QCOMPARE(mode->currentText(), QStringLiteral("Custom Image/GIF"));
        QVERIFY(dialog->field(QStringLiteral("audio_bg_row"))->isVisibleTo(dialog.get()));
        mode->setCurrentIndex(0);
        QVERIFY(!dialog->field(QStringLiteral("audio_bg_row"))->isVisibleTo(dialog.get()));
        QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    }
    // Switching back to album art stores "album" but leaves the earlier custom path in the item.
    QCOMPARE(item.audio_bg_mode, QStringLiteral("album"));
    QCOMPARE(item.audio_bg_path, QStringLiteral("/pics/back ground.gif"));
}

// The JPG target builds a colour button whose text is the colour name. OK stores the text as
// shown.
void TestOptionsDialog::colourButton()
{
    FileItem item = makeItem(QStringLiteral("/m/a.png"), QStringLiteral("JPG"));
    const auto dialog = opened(item);
    auto *button = qobject_cast<QAbstractButton *>(dialog->field(QStringLiteral("bg_color")));
    // A new item starts at "#FFFFFF" in upper case.
    QCOMPARE(button->text(), QStringLiteral("#FFFFFF"));
    // An invalid QColor, as a cancelled picker gives, leaves the text unchanged.
    dialog->apply_color(QColor());  // a cancelled picker
    QCOMPARE(button->text(), QStringLiteral("#FFFFFF"));
    // A picked colour is shown in the lower-case form that QColor::name() gives.
    dialog->apply_color(QColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(button->text(), QStringLiteral("#abcdef"));
    QTest::mouseClick(child<QAbstractButton>(dialog.get(), "ok"), Qt::LeftButton);
    QCOMPARE(item.bg_color, QStringLiteral("#abcdef"));
}

// The two ways of leaving without OK: the Escape key, and close().
void TestOptionsDialog::closingLeavesTheItemUntouched_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << true;
    QTest::newRow("close button") << false;
}

// Changes several fields, then leaves without OK. Every field of the item must match the snapshot
// taken before the dialog opened.
void TestOptionsDialog::closingLeavesTheItemUntouched()
{
    QFETCH(bool, escape);
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    item.volume = 1.15;
    item.audio_stream = QStringLiteral("1");
    // Volume and audio_stream are set first, so a write of their defaults on close would show up
    // as a difference.
    const QStringList before = snapshot(item);

    const auto dialog = opened(item, videoInfo(2, 1));
    // open() shows the dialog, and it must be exposed before the Escape key can reach it.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("bitrate")))->setCurrentIndex(0);
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("audio_stream_cb")))->setCurrentIndex(0);
    qobject_cast<QComboBox *>(dialog->field(QStringLiteral("sub_stream_cb")))->setCurrentIndex(0);
    child<QAbstractSlider>(dialog.get(), "volume")->setValue(0);
    child<QLineEdit>(dialog.get(), "fps")->setText(QStringLiteral("60"));
    if (escape) {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else {
        // For a QDialog, close() also ends in reject(), so both rows expect Rejected.
        dialog->close();
    }
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(snapshot(item), before);
}

// OK is clicked while the gated probe still blocks, and the dialog is destroyed before the answer
// comes. Stored streams must survive both because no stream combo was ever built.
void TestOptionsDialog::okBeforeTheProbeAnswersKeepsStreams()
{
    // The semaphore starts at zero, so the probe blocks on acquire().
    auto gate = std::make_shared<QSemaphore>();
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    item.audio_stream = QStringLiteral("1");
    item.sub_stream = QStringLiteral("none");
    {
        OptionsDialog dialog(item, english(), _probes, nullptr, gated(gate, videoInfo(2, 1)));
        QVERIFY(dialog.probe_pending());
        // "…" is the placeholder the codec label shows until the probe answers.
        QCOMPARE(labelText(&dialog, "lbl_codec"), QStringLiteral("Codec: …"));
        QTest::mouseClick(child<QAbstractButton>(&dialog, "ok"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Released only after the dialog is gone, so the answer arrives with no dialog to receive it.
    gate->release();
    QVERIFY(_probes.wait_for_idle(10000));
    QCOMPARE(item.audio_stream, std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(item.sub_stream, std::optional<QString>(QStringLiteral("none")));
}

// Uses no probe function, only a limit of 300. The dialog then runs the ffmpeg found on PATH,
// which here is a script that sleeps. The labels must turn to Unknown once the limit passes, while
// the dialog stays usable.
void TestOptionsDialog::hangingProbeEndsInUnknownAtTheLimit()
{
    // An FFmpeg that never answers, first on PATH.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile script(bin.filePath(QStringLiteral("ffmpeg")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script replaces itself with a 60-second sleep, which is longer than any wait in this
    // case.
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The temporary directory goes first on PATH, with ':' as the separator, so this fake ffmpeg
    // is found before any real one.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);

    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    item.audio_stream = QStringLiteral("1");
    {
        // An empty probe function leaves the dialog to run the external program, bounded by the
        // limit of 300.
        OptionsDialog dialog(item, english(), _probes, nullptr, OptionsProbe::Setup {{}, 300});
        // Built and usable while FFmpeg still runs.
        QVERIFY(dialog.probe_pending());
        QVERIFY(dialog.field(QStringLiteral("bitrate")) != nullptr);
        // QTRY polls while the event loop runs, giving the limit up to 10000 to expire and update
        // the labels.
        QTRY_COMPARE_WITH_TIMEOUT(labelText(&dialog, "lbl_codec"), QStringLiteral("Codec: Unknown"), 10000);
        QCOMPARE(labelText(&dialog, "lbl_res"), QStringLiteral("Resolution: Unknown"));
        QVERIFY(!child<QLabel>(&dialog, "lbl_fps")->isVisibleTo(&dialog));
        QVERIFY(dialog.field(QStringLiteral("audio_stream_cb")) == nullptr);
        QTest::mouseClick(child<QAbstractButton>(&dialog, "ok"), Qt::LeftButton);
    }
    QCOMPARE(item.audio_stream, std::optional<QString>(QStringLiteral("1")));
    // The child is killed at the limit too, well before its minute is up.
    QVERIFY(_probes.wait_for_idle(15000));
    // Restores the PATH saved before the fake directory was added.
    qputenv("PATH", oldPath);
}

// A late answer must be dropped both by a dialog that was only rejected and by one already
// deleted.
void TestOptionsDialog::lateAnswerIsDropped_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("closed") << false;
    QTest::newRow("deleted") << true;
}

void TestOptionsDialog::lateAnswerIsDropped()
{
    QFETCH(bool, deleted);
    auto gate = std::make_shared<QSemaphore>();
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    const QStringList before = snapshot(item);
    // The gate holds the probe, so its answer can only come after the dialog has been rejected.
    auto dialog = std::make_unique<OptionsDialog>(item, english(), _probes, nullptr, gated(gate, videoInfo(2, 1)));
    QSignalSpy shown(dialog.get(), &OptionsDialog::media_info_shown);
    dialog->open();
    // reject() ends the dialog before any answer has come, so the answer is late by the time the
    // gate opens.
    dialog->reject();
    if (deleted) {
        dialog.reset();
    }
    // Releasing now lets the probe return while the dialog is closed or already freed.
    gate->release();
    QVERIFY(_probes.wait_for_idle(10000));
    // An answer posted to the event loop could still be waiting after the pool is idle. The short
    // wait gives it time to be delivered before the checks.
    QTest::qWait(50);  // room for a queued delivery
    // Only a dialog that still exists can be checked: no signal, no stream list, and the
    // placeholder codec text.
    if (!deleted) {
        QCOMPARE(shown.count(), 0);
        QVERIFY(dialog->field(QStringLiteral("audio_stream_cb")) == nullptr);
        QCOMPARE(labelText(dialog.get(), "lbl_codec"), QStringLiteral("Codec: …"));
    }
    QCOMPARE(snapshot(item), before);
}

// For an audio, a video, a GIF and an icon item, each interactive widget must report a non-empty
// accessible name.
void TestOptionsDialog::everyControlIsNamed()
{
    FileItem audio = makeItem(QStringLiteral("/m/song.mp3"), QStringLiteral("MP4"));
    FileItem video = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    FileItem gif = makeItem(QStringLiteral("/m/a.gif"), QStringLiteral("JPG"));
    FileItem icon = makeItem(QStringLiteral("/m/a.png"), QStringLiteral("ICO"));
    for (FileItem *item : {&audio, &video, &gif, &icon}) {
        const auto dialog = opened(*item, videoInfo(1, 1));
        for (QWidget *widget : dialog->findChildren<QWidget *>()) {
            // Buttons, combos, line edits, spin boxes and sliders count as controls; labels and
            // containers do not.
            const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                || qobject_cast<QAbstractSlider *>(widget);
            // Editors, pop-ups and scroll bars inside spin and combo boxes are parts of those controls.
            bool part = false;
            // Walks up to the dialog. Any spin box or combo box on the way marks the widget as an
            // inner part of that control.
            for (QWidget *up = widget->parentWidget(); up != nullptr && up != dialog.get(); up = up->parentWidget()) {
                part = part || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up);
            }
            if (!control || part) {
                continue;
            }
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(iface != nullptr);
            // The message gives the item path and the widget's objectName, so a failure names the
            // control without a name.
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(item->path + QLatin1Char(' ') + widget->objectName()));
        }
    }
}

// The style sheet is built from the theme that is current when the dialog is built. Two dialogs
// made under different themes must therefore carry each theme's colours.
void TestOptionsDialog::followsTheTheme()
{
    FileItem item = makeItem(QStringLiteral("/m/a.png"), QStringLiteral("PNG"));
    // The theme is global, and the case ends on Light, the theme the other cases expect.
    fluent::setTheme(fluent::ThemeMode::Dark);
    OptionsDialog dark(item, english(), _probes, nullptr, answering({}));
    fluent::setTheme(fluent::ThemeMode::Light);
    OptionsDialog light(item, english(), _probes, nullptr, answering({}));
    QVERIFY(dark.styleSheet().contains(QLatin1String("#272727")));
    QVERIFY(dark.styleSheet().contains(QLatin1String("white")));
    QVERIFY(light.styleSheet().contains(QLatin1String("#f3f3f3")));
    QVERIFY(light.styleSheet().contains(QLatin1String("black")));
}

// problems holds the reason key for fps, start and end in that order, with an empty string where
// that value is accepted.
void TestOptionsDialog::typedOptionRules_data()
{
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("problems");  // fps, start, end

    const QStringList none {"", "", ""};
    // Empty text means the option is not set, so it is never a problem.
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << none;
    QTest::newRow("whole rate") << "30"
                                << ""
                                << "" << none;
    QTest::newRow("decimal rate") << "29.97"
                                  << ""
                                  << "" << none;
    // Accepted rate forms include a leading dot, a ratio with '/' or ':', and spaces around the
    // value.
    QTest::newRow("fraction below one") << ".5"
                                        << ""
                                        << "" << none;
    QTest::newRow("ratio") << "30000/1001"
                           << ""
                           << "" << none;
    QTest::newRow("ratio with a colon") << "30:1"
                                        << ""
                                        << "" << none;
    QTest::newRow("spaces around") << "  30 "
                                   << " 00:00:05"
                                   << "00:01:00\t" << none;
    // 1001000 is the largest accepted rate; the row "over the highest" shows that one more is
    // refused.
    QTest::newRow("highest rate") << "1001000"
                                  << ""
                                  << "" << none;
    QTest::newRow("letters") << "abc"
                             << ""
                             << "" << QStringList {"invalid_fps", "", ""};
    QTest::newRow("zero") << "0"
                          << ""
                          << "" << QStringList {"invalid_fps", "", ""};
    QTest::newRow("negative") << "-5"
                              << ""
                              << "" << QStringList {"invalid_fps", "", ""};
    QTest::newRow("over the highest") << "1001001"
                                      << ""
                                      << "" << QStringList {"invalid_fps", "", ""};
    // A ratio with a zero denominator or a zero numerator is refused, just like a plain zero.
    QTest::newRow("zero denominator") << "30/0"
                                      << ""
                                      << "" << QStringList {"invalid_fps", "", ""};
    QTest::newRow("zero numerator") << "0/1"
                                    << ""
                                    << "" << QStringList {"invalid_fps", "", ""};
    QTest::newRow("number and unit") << "30fps"
                                     << ""
                                     << "" << QStringList {"invalid_fps", "", ""};
    // Times may be given as seconds, as clock times with minutes or hours, or with an "ms" suffix.
    QTest::newRow("seconds") << ""
                             << "90"
                             << "120.5" << none;
    QTest::newRow("clock times") << ""
                                 << "1:30"
                                 << "00:01:30.5" << none;
    // The row gives 500ms as start and 2 as end, and both are accepted.
    QTest::newRow("milliseconds") << ""
                                  << "500ms"
                                  << "2" << none;
    QTest::newRow("start in words") << ""
                                    << "abc"
                                    << "00:01:00" << QStringList {"", "invalid_time", ""};
    QTest::newRow("seconds past 59") << ""
                                     << ""
                                     << "1:75" << QStringList {"", "", "invalid_time"};
    QTest::newRow("negative start") << ""
                                    << "-5"
                                    << "" << QStringList {"", "invalid_time", ""};
    // The end must lie strictly after the start. The row "end at zero" shows an empty start being
    // treated as zero for this check.
    QTest::newRow("end before start") << ""
                                      << "00:00:10"
                                      << "5" << QStringList {"", "", "end_before_start"};
    QTest::newRow("end at start") << ""
                                  << "10"
                                  << "00:00:10" << QStringList {"", "", "end_before_start"};
    QTest::newRow("end at zero") << ""
                                 << ""
                                 << "0" << QStringList {"", "", "end_before_start"};
    // A time that cannot be read reports invalid_time, not an order problem, even for the end.
    QTest::newRow("everything wrong") << "x"
                                      << "y"
                                      << "z" << QStringList {"invalid_fps", "invalid_time", "invalid_time"};
}

// Calls typed_option_problems directly, without a dialog.
void TestOptionsDialog::typedOptionRules()
{
    QFETCH(QString, fps);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, problems);
    // Collects the three reason keys and checks that any() is true exactly when at least one of
    // them is not empty.
    const TypedOptionProblems found = typed_option_problems(fps, start, end);
    QCOMPARE((QStringList {found.fps, found.start, found.end}), problems);
    QCOMPARE(found.any(), problems != QStringList({"", "", ""}));
}

// A field FFmpeg would refuse says why, and OK waits until every field is usable.
void TestOptionsDialog::typedFieldsHoldOk()
{
    // The snapshot lets the case show that a refused OK writes nothing to the item.
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    const QStringList before = snapshot(item);
    const auto dialog = opened(item, videoInfo(1, 0));
    auto *ok = child<QAbstractButton>(dialog.get(), "ok");
    auto *fps = child<QLineEdit>(dialog.get(), "fps");
    auto *end = child<QLineEdit>(dialog.get(), "end_time");
    // A fresh item has no typed values, so OK starts enabled.
    QVERIFY(ok->isEnabled());

    // Types key by key so the dialog's per-edit check runs, as it would for a user.
    QTest::keyClicks(fps, QStringLiteral("abc"));
    QVERIFY(!ok->isEnabled());
    const QString reason = translate(QStringLiteral("en"), QStringLiteral("invalid_fps"));
    QCOMPARE(fps->toolTip(), reason);
    QCOMPARE(fps->accessibleDescription(), reason);
    // Clicking the disabled OK does nothing, so the result stays Rejected and the item matches its
    // snapshot.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(snapshot(item), before);

    // A valid ratio clears both the tooltip and the accessible description, and OK is enabled
    // again.
    fps->setText(QStringLiteral("30000/1001"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(fps->toolTip(), QString());
    QCOMPARE(fps->accessibleDescription(), QString());

    child<QLineEdit>(dialog.get(), "start_time")->setText(QStringLiteral("00:01:00"));
    // An end before the start disables OK and puts the end_before_start reason on the end field.
    end->setText(QStringLiteral("00:00:30"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(end->toolTip(), translate(QStringLiteral("en"), QStringLiteral("end_before_start")));
    // The reason follows the language.
    dialog->retranslate(
        [](const QString &key, const TextValues &values) { return translate(QStringLiteral("fr"), key, values); });
    // After retranslate the stored reason is shown in French, with no new edit needed.
    QCOMPARE(end->toolTip(), translate(QStringLiteral("fr"), QStringLiteral("end_before_start")));

    // A valid end enables OK, and accepting stores the typed values as entered.
    end->setText(QStringLiteral("00:02:00"));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(item.fps, std::optional<QString>(QStringLiteral("30000/1001")));
    QCOMPARE(item.end_time, std::optional<QString>(QStringLiteral("00:02:00")));
}

// A volume of 0.6 must show "60%" beside the slider. Moving the slider must update both that label
// and the slider's accessible value.
void TestOptionsDialog::volumeShowsItsValue()
{
    FileItem item = makeItem(QStringLiteral("/m/a.mp3"), QStringLiteral("WAV"));
    item.volume = 0.6;
    const auto dialog = opened(item);
    auto *volume = child<QAbstractSlider>(dialog.get(), "volume");
    QCOMPARE(labelText(dialog.get(), "volume_value"), QStringLiteral("60%"));
    volume->setValue(150);
    QCOMPARE(labelText(dialog.get(), "volume_value"), QStringLiteral("150%"));
    // Screen readers get the same percent text as the label.
    QCOMPARE(QAccessible::queryAccessibleInterface(volume)->text(QAccessible::Value), QStringLiteral("150%"));
}

// The expected ratio is checked within 0.01 and is the same whichever colour is given first.
void TestOptionsDialog::contrastRatio_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");

    // Black and white give the largest ratio, 21, and equal colours give the smallest, 1.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("alike") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    // The lightest grey that reads on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    // Half-transparent black over white is the grey it blends to.
    QTest::newRow("translucent") << QColor(0, 0, 0, 128) << QColor(Qt::white) << 4.0;
}

// The failure message prints the computed ratio, so a near miss shows by how much it was off.
void TestOptionsDialog::contrastRatio()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrast_ratio(foreground, background) - ratio) < 0.01,
             qPrintable(QString::number(contrast_ratio(foreground, background))));
}

// Each row sets the theme and, when theme_colour is valid, the theme colour, before the dialog is
// built.
void TestOptionsDialog::mediaInfoReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("theme_colour");  // invalid: the default

    // Invalid colours stand for the default theme colour; the other rows use a light and a dark
    // colour.
    QTest::newRow("light") << false << QColor();
    QTest::newRow("dark") << true << QColor();
    QTest::newRow("light, yellow theme colour") << false << QColor(0xff, 0xd8, 0x00);
    QTest::newRow("dark, navy theme colour") << true << QColor(0x1a, 0x23, 0x7e);
}

// The block's title reads well in either theme and any theme colour, and the block is one calm
// surface: the same colour behind its lines as between them.
void TestOptionsDialog::mediaInfoReadable()
{
    // Sets both global settings first, so the tokens read below match the ones the dialog was
    // built with.
    QFETCH(bool, dark);
    QFETCH(QColor, theme_colour);
    fluent::setTheme(dark ? fluent::ThemeMode::Dark : fluent::ThemeMode::Light);
    fluent::setThemeColor(theme_colour.isValid() ? theme_colour : fluent::defaultThemeColor());
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP4"));
    const auto dialog = opened(item, videoInfo(0, 0));
    // Width 400 with the height from sizeHint gives each label room, so the samples right of the
    // text land on background.
    dialog->resize(400, dialog->sizeHint().height());
    dialog->show();
    // The window must be exposed so that grab() paints the block as it is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const fluent::ColorTokens &tokens = fluent::tokens();
    // The title colour must reach READABLE_CONTRAST against the block's fill for the tokens of
    // this row.
    const QColor title = OptionsMediaInfo::title_colour(tokens);
    QVERIFY2(contrast_ratio(title, OptionsMediaInfo::fill(tokens)) >= READABLE_CONTRAST,
             qPrintable(QString::number(contrast_ratio(title, OptionsMediaInfo::fill(tokens)))));
    auto *label = child<QLabel>(dialog.get(), "lbl_media_info");
    // The label must be painted with that exact colour, which it takes from its palette.
    QCOMPARE(label->palette().color(QPalette::WindowText), title);

    // The block is the title label's parent widget. Each label's geometry is relative to its own
    // parent, so the sampled points line up with this grab only for labels placed directly in the
    // block.
    auto *block = qobject_cast<QWidget *>(label->parent());
    const QImage picture = block->grab().toImage();
    QList<QColor> background;
    for (const char *name : {"lbl_media_info", "lbl_codec", "lbl_res", "lbl_fps"}) {
        // Right of the line's text, on the line and just below it.
        const QRect line = child<QLabel>(dialog.get(), name)->geometry();
        // Two points per label, two pixels in from the right edge: one on the text's centre line
        // and one just below the label. Together they cover the background behind the lines and
        // between them.
        background << picture.pixelColor(line.right() - 2, line.center().y())
                   << picture.pixelColor(line.right() - 2, line.bottom() + 1);
    }
    // Every sample must equal the first, so the block is one plain colour everywhere it was
    // sampled.
    for (const QColor &colour : background) {
        QCOMPARE(colour, background.first());
    }
    // Puts the global theme colour and theme back, so later cases start from Light with the
    // default colour.
    fluent::setThemeColor(fluent::defaultThemeColor());
    fluent::setTheme(fluent::ThemeMode::Light);
}

// Supplies main() for TestOptionsDialog. The moc include below provides the meta-object code that
// Q_OBJECT needs in a .cpp file.
VELMORA_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
