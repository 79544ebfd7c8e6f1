/*
 * Tests the preset features: name checks, the options dialog's preset chooser, saving presets into
 * the settings store, and the presets manager dialog. Helpers in the anonymous namespace build
 * translators, items and presets, write presets to the store and read them back, and collect info
 * bars. Every test starts from cleared settings, so stored presets come only from that test's own
 * store or set_text calls. Options dialogs are built through opened(), which shares one ProbePool
 * and waits for the first media info before returning. The pool is drained once after all tests.
 */
#include "engine/jobs/presets.h"
#include "fluent/infobar.h"
#include "rows/checkedlineedit.h"
#include "rows/optionsdialog.h"
#include "rows/presetnamedialog.h"
#include "rows/presetsdialog.h"
#include "rows/presetview.h"
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// The code is copied into the lambda, so the translator stays valid after lang goes away. Each
// call forwards key and values to translate in that language.
Translator in(const char *lang)
{
    const QString code = QString::fromLatin1(lang);
    return [code](const QString &key, const TextValues &values) { return translate(code, key, values); };
}

// Only path and format are set; every other field keeps its FileItem default. Later tests expect
// such an item's bitrate to read 192k even though it is never set here.
FileItem makeItem(const QString &path, const QString &fmt)
{
    FileItem item;
    item.path = path;
    item.fmt.set(fmt);
    return item;
}

// A probe that finds nothing, at once.
OptionsProbe::Setup silent()
{
    // Both arguments are ignored, so every path gets the same default MediaInfo, which opened()
    // waits for the dialog to report.
    return {[](const QString &, int) { return MediaInfo(); }, 10000};
}

// userPreset("Mine", "MP3", "64k") gives a preset named Mine whose only fields are fmt=MP3 and
// bitrate=64k. managerRenamesAndDeletes builds one with an empty name just to compare fields.
Preset userPreset(const QString &name, const QString &fmt, const QString &bitrate)
{
    return {name, {{QStringLiteral("fmt"), fmt}, {QStringLiteral("bitrate"), bitrate}}, false};
}

void store(const QVector<Preset> &presets)
{
    // The flush is requested at once, so dialogs built later in the same test read these presets.
    SettingsStore::set_text(SettingKey::Presets, presets_to_text(presets), Flush::Now);
}

// Reads the store itself rather than any dialog, so it shows what a later start would find.
QStringList storedNames()
{
    QStringList names;
    // Entries that presets_from_text skips as damaged never appear here; names come back in stored
    // order.
    for (const Preset &preset : presets_from_text(SettingsStore::text(SettingKey::Presets)).presets) {
        names << preset.name;
    }
    return names;
}

// The bars of one severity shown over the widget, as title and text.
QStringList bars(const QWidget *over, fluent::InfoBarSeverity severity)
{
    QStringList shown;
    // findChildren searches all descendants, so bars nested inside child widgets are counted too.
    for (const fluent::InfoBar *bar : over->findChildren<fluent::InfoBar *>()) {
        if (bar->severity() == severity) {
            // For example, an error bar gives "Error: Enter a name for the preset.", the form the
            // save tests compare against.
            shown << bar->title() + QStringLiteral(": ") + bar->content();
        }
    }
    return shown;
}

// A question that records what it was asked and answers `yes`.
struct Answers
{
    // yes is read on every call, so a test can flip it between two calls on the same dialog.
    bool yes = false;
    // Collects the text of every question asked, in order; the title argument is dropped.
    QStringList asked;

    std::function<bool(const QString &, const QString &)> question()
    {
        // The function keeps a pointer to this object, so it must not be called once the Answers
        // is gone.
        return [this](const QString &, const QString &text) {
            asked << text;
            return yes;
        };
    }
};

// English display names of the built-ins, in the order the manager lists them. Tests also use
// built_in_presets().at(1) as the podcast and at(2) as the picture preset.
const QString WEB_VIDEO = QStringLiteral("Web video (MP4, 720p)");
const QString PODCAST = QStringLiteral("Podcast (MP3, 96 kbit/s)");
const QString EMAIL_PICTURE = QStringLiteral("E-mail picture (JPG, 1280\u00d7720)");
const QString LOSSLESS = QStringLiteral("Lossless audio (FLAC)");

}  // namespace

// Each private slot is one test case; init runs before every one of them.
class TestPresetDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::isolateSettings(); }
    void init() { testing::clearSettings(); }
    // Waits up to 30000 ms for the shared pool to go idle, so no probe job is still running when
    // the pool is destroyed. The run fails if it does not settle.
    void cleanupTestCase() { QVERIFY(_probes.wait_for_idle(30000)); }

    void builtInNamesInEveryLanguage();
    void nameProblems_data();
    void nameProblems();
    void nameDialogHoldsOkUntilTheNameIsFree();

    void chooserOffersPresetsOfTheKind_data();
    void chooserOffersPresetsOfTheKind();
    void presetFillsFieldsAndTarget();
    void presetOfAnotherTargetBringsItsFields();
    void closingLeavesTheItemUntouched();
    void saveRefusesEmptyAndBuiltInNames_data();
    void saveRefusesEmptyAndBuiltInNames();
    void saveAsksBeforeReplacing();
    void savedPresetIsReadAfterARestart();
    void damagedStoredPresetWarns();

    void managerKeepsBuiltIns();
    void managerRenamesAndDeletes();
    void managerSkipsDamagedEntries();
    void everyControlIsNamed();

private:
    std::unique_ptr<OptionsDialog> opened(FileItem &item, const char *lang = "en");

    // Shared by every options dialog across all tests.
    ProbePool _probes;
};

// The dialog holds the item by reference and writes into it on OK, so the caller's item must
// outlive the dialog.
std::unique_ptr<OptionsDialog> TestPresetDialogs::opened(FileItem &item, const char *lang)
{
    auto dialog = std::make_unique<OptionsDialog>(item, in(lang), _probes, nullptr, silent());
    QSignalSpy shown(dialog.get(), &OptionsDialog::media_info_shown);
    // Waits up to 10 s for the first media info. A timeout only logs a warning, so a slow probe
    // shows up later as failing assertions rather than here.
    if (!shown.wait(10000)) {
        qWarning("the probe did not answer");
    }
    return dialog;
}

// For each language, every built-in name must be non-empty, must not be the raw key, and must
// differ from the others. The set size equals the preset count only when no two display names
// collide.
void TestPresetDialogs::builtInNamesInEveryLanguage()
{
    for (const Language &language : LANGUAGES()) {
        const Translator t = in(language.code);
        QSet<QString> shown;
        for (const Preset &preset : built_in_presets()) {
            const QString name = preset_display_name(preset, t);
            QVERIFY2(!name.isEmpty() && name != QLatin1String("preset_web_video"), language.code);
            shown.insert(name);
        }
        QCOMPARE(shown.size(), built_in_presets().size());
    }
    // Spot check of one Russian name; at(1) is the podcast preset.
    QCOMPARE(preset_display_name(built_in_presets().at(1), in("ru")), QStringLiteral("Подкаст (MP3, 96 кбит/с)"));
    // A user's preset is shown as it was named, in any language.
    QCOMPARE(
        preset_display_name(userPreset(QStringLiteral("Mine"), QStringLiteral("MP3"), QStringLiteral("64k")), in("ru")),
        QStringLiteral("Mine"));
}

// An empty key means no problem is expected. own is the name of the preset being renamed, and
// refuseTaken picks TakenNames::Refused.
void TestPresetDialogs::nameProblems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuseTaken");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("key");

    QTest::newRow("free") << "Small clips" << true << ""
                          << "";
    QTest::newRow("empty") << "" << false << ""
                           << "preset_name_empty";
    QTest::newRow("blanks") << "  \t" << false << ""
                            << "preset_name_empty";
    QTest::newRow("built-in") << PODCAST << false << ""
                              << "preset_name_built_in";
    QTest::newRow("built-in with blanks") << QStringLiteral("  ") + LOSSLESS << false << ""
                                          << "preset_name_built_in";
    // The Russian display name of the web video preset, so the built-in check also covers
    // translated names.
    QTest::newRow("built-in as shown") << "Видео для веба (MP4, 720p)" << false << ""
                                       << "preset_name_built_in";
    // With taken names allowed, as when saving, an existing user name raises no problem.
    QTest::newRow("user's, when saving") << "Stored" << false << ""
                                         << "";
    QTest::newRow("user's, when renaming another") << "Stored" << true << "Other"
                                                   << "preset_name_taken";
    // The preset's own name, even with surrounding blanks, is not counted as taken.
    QTest::newRow("user's own, when renaming it") << " Stored " << true << "Stored"
                                                  << "";
}

void TestPresetDialogs::nameProblems()
{
    QFETCH(QString, name);
    QFETCH(bool, refuseTaken);
    QFETCH(QString, own);
    QFETCH(QString, key);

    // Every row runs against the same two stored names, Stored and Other.
    store({userPreset(QStringLiteral("Stored"), QStringLiteral("MP3"), QStringLiteral("64k")),
           userPreset(QStringLiteral("Other"), QStringLiteral("WAV"), QStringLiteral("64k"))});
    const Translator t = in("ru");
    const QString problem = preset_name_problem(name, t, refuseTaken ? TakenNames::Refused : TakenNames::Allowed, own);
    // The expected message is translated with the same Russian translator, so the comparison
    // covers both the key and its text.
    QCOMPARE(problem, key.isEmpty() ? QString() : t(key, {}));
}

void TestPresetDialogs::nameDialogHoldsOkUntilTheNameIsFree()
{
    const Translator t = in("en");
    // The check allows taken names, so only empty and built-in names can hold OK back here.
    PresetNameDialog dialog(
        QStringLiteral("Save as preset"), QString(),
        [t](const QString &name) { return preset_name_problem(name, t, TakenNames::Allowed); }, t, nullptr);
    auto *reason = dialog.findChild<QLabel *>(QStringLiteral("preset_name_reason"));
    // An empty name starts out refused, so OK is disabled before any typing.
    QVERIFY(!dialog.ok_button()->isEnabled());
    QCOMPARE(reason->text(), QStringLiteral("Enter a name for the preset."));
    // The reason label and the field report the same problem text.
    QCOMPARE(dialog.name_field()->problem(), reason->text());

    QTest::keyClicks(dialog.name_field(), LOSSLESS);
    QVERIFY(!dialog.ok_button()->isEnabled());
    QCOMPARE(reason->text(), QStringLiteral("A built-in preset has this name. Choose another one."));

    // setText is enough to rerun the check; the blanks are trimmed in name() and do not count as a
    // problem.
    dialog.name_field()->setText(QStringLiteral("  Voice notes "));
    QVERIFY(dialog.ok_button()->isEnabled());
    QVERIFY(dialog.problem().isEmpty());
    // The reason label is hidden once the name is acceptable.
    QVERIFY(!reason->isVisibleTo(&dialog));
    QCOMPARE(dialog.name(), QStringLiteral("Voice notes"));
}

// Built-ins come first, then user presets in stored order. Presets whose target equals the source
// format are left out: an MP4 loses the web video, and a FLAC loses lossless audio.
void TestPresetDialogs::chooserOffersPresetsOfTheKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QStringList>("offered");

    const QString mine = QStringLiteral("Mine (WAV)");
    QTest::newRow("video") << "/m/a.mkv"
                           << "MP4" << QStringList {WEB_VIDEO, PODCAST, LOSSLESS, mine};
    // An MP4 is never converted to MP4.
    QTest::newRow("mp4 video") << "/m/a.mp4"
                               << "MKV" << QStringList {PODCAST, LOSSLESS, mine};
    QTest::newRow("audio") << "/m/a.flac"
                           << "MP3" << QStringList {WEB_VIDEO, PODCAST, mine};
    // A picture is offered only the picture preset; the WAV user preset does not fit the kind.
    QTest::newRow("picture") << "/m/a.png"
                             << "PNG" << QStringList {EMAIL_PICTURE};
}

void TestPresetDialogs::chooserOffersPresetsOfTheKind()
{
    QFETCH(QString, path);
    QFETCH(QString, fmt);
    QFETCH(QStringList, offered);

    store({userPreset(QStringLiteral("Mine (WAV)"), QStringLiteral("WAV"), QStringLiteral("64k"))});
    FileItem item = makeItem(path, fmt);
    const auto dialog = opened(item);
    QCOMPARE(dialog->offered_presets(), offered);
    auto *chooser = dialog->findChild<QComboBox *>(QStringLiteral("preset_combo"));
    // Index 0 is a placeholder prompt, so the combo holds one more entry than offered_presets.
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Choose a preset"));
    QCOMPARE(chooser->count(), offered.size() + 1);
}

// The dialog is in Russian, yet items are found by their English data, because the data holds the
// preset name and the text holds the translated one.
void TestPresetDialogs::presetFillsFieldsAndTarget()
{
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MKV"));
    item.bitrate = QStringLiteral("320k");
    item.fps = QStringLiteral("25");
    const auto dialog = opened(item, "ru");
    auto *chooser = dialog->findChild<QComboBox *>(QStringLiteral("preset_combo"));
    QSignalSpy changed(dialog.get(), &OptionsDialog::target_changed);

    const int web = chooser->findData(WEB_VIDEO);
    QCOMPARE(chooser->itemText(web), QStringLiteral("Видео для веба (MP4, 720p)"));
    chooser->setCurrentIndex(web);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself.
    emit chooser->activated(web);
    QCOMPARE(dialog->target(), QStringLiteral("MP4"));
    QCOMPARE(qobject_cast<QComboBox *>(dialog->field(QStringLiteral("resolution")))->currentText(),
             QStringLiteral("1280x720"));
    QCOMPARE(qobject_cast<QComboBox *>(dialog->field(QStringLiteral("bitrate")))->currentText(),
             QStringLiteral("128k"));
    // A field the preset leaves alone keeps what the dialog showed.
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fps"))->text(), QStringLiteral("25"));
    // The chooser stays on the chosen preset rather than resetting to the placeholder.
    QCOMPARE(chooser->currentIndex(), web);
    // Choosing a preset changes only the dialog; the item still has its old format until OK.
    QCOMPARE(item.fmt.get(), QStringLiteral("MKV"));

    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("ok")), Qt::LeftButton);
    QCOMPARE(item.fmt.get(), QStringLiteral("MP4"));
    QCOMPARE(item.resolution, QStringLiteral("1280x720"));
    QCOMPARE(item.bitrate, QStringLiteral("128k"));
    QCOMPARE(item.fps, std::optional<QString>(QStringLiteral("25")));
    // target_changed fires once, on OK, not when the preset was picked.
    QCOMPARE(changed.count(), 1);
}

// Starts with no target fields. Choosing the picture preset switches the target to JPG, which
// brings a bg_color field filled from the preset.
void TestPresetDialogs::presetOfAnotherTargetBringsItsFields()
{
    // A PNG target has no background colour; the picture preset's JPG has.
    FileItem item = makeItem(QStringLiteral("/m/a.png"), QStringLiteral("WEBP"));
    item.bg_color = QStringLiteral("#000000");
    const auto dialog = opened(item);
    QCOMPARE(dialog->field_keys(), QStringList());
    QVERIFY(dialog->choose_preset(built_in_presets().at(2)));
    QCOMPARE(dialog->field_keys(), QStringList {QStringLiteral("bg_color")});
    auto *colour = qobject_cast<QPushButton *>(dialog->field(QStringLiteral("bg_color")));
    QCOMPARE(colour->text(), QStringLiteral("#FFFFFF"));
    // Rebuilding the fields for the new target leaves a single colour button, with no stale copy.
    QCOMPARE(dialog->findChildren<QPushButton *>(QStringLiteral("bg_color")).size(), 1);
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("no_options"))->isVisibleTo(dialog.get()));

    // One that does not fit the kind changes nothing.
    QVERIFY(!dialog->choose_preset(built_in_presets().at(1)));
    QCOMPARE(dialog->target(), QStringLiteral("JPG"));

    // A colour picked after the preset overrides the preset's white, while its resolution stays.
    dialog->apply_color(QColor(QStringLiteral("#336699")));
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("ok")), Qt::LeftButton);
    QCOMPARE(item.fmt.get(), QStringLiteral("JPG"));
    QCOMPARE(item.bg_color, QStringLiteral("#336699"));
    QCOMPARE(item.resolution, QStringLiteral("1280x720"));
}

// Rejecting after choosing a preset writes nothing back: the format and default bitrate stay, and
// no target_changed is emitted.
void TestPresetDialogs::closingLeavesTheItemUntouched()
{
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MKV"));
    const auto dialog = opened(item);
    QSignalSpy changed(dialog.get(), &OptionsDialog::target_changed);
    QVERIFY(dialog->choose_preset(built_in_presets().at(1)));
    dialog->reject();
    QCOMPARE(item.fmt.get(), QStringLiteral("MKV"));
    QCOMPARE(item.bitrate, QStringLiteral("192k"));
    QCOMPARE(changed.count(), 0);
}

// Each row gives a name save_as_preset must refuse, with the error text shown in the bar.
void TestPresetDialogs::saveRefusesEmptyAndBuiltInNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "Enter a name for the preset.";
    QTest::newRow("blanks") << "   "
                            << "Enter a name for the preset.";
    QTest::newRow("built-in") << PODCAST << "A built-in preset has this name. Choose another one.";
}

void TestPresetDialogs::saveRefusesEmptyAndBuiltInNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP3"));
    const auto dialog = opened(item);
    QVERIFY(!dialog->save_as_preset(name));
    QCOMPARE(bars(dialog.get(), fluent::InfoBarSeverity::Error), QStringList {QStringLiteral("Error: ") + reason});
    // A refused save stores nothing.
    QVERIFY(storedNames().isEmpty());
}

// The name with a trailing blank is trimmed to match the stored Voice, so the question is asked.
void TestPresetDialogs::saveAsksBeforeReplacing()
{
    store({userPreset(QStringLiteral("Voice"), QStringLiteral("WAV"), QStringLiteral("64k"))});
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP3"));
    const auto dialog = opened(item);
    Answers answers;
    dialog->set_question(answers.question());

    // Answering no returns false and leaves the stored WAV preset as it was.
    QVERIFY(!dialog->save_as_preset(QStringLiteral("Voice ")));
    QCOMPARE(answers.asked, QStringList {QStringLiteral("A preset named \"Voice\" already exists. Replace it?")});
    QCOMPARE(find_preset(QStringLiteral("Voice"))->target(), QStringLiteral("WAV"));

    answers.yes = true;
    QVERIFY(dialog->save_as_preset(QStringLiteral("Voice")));
    // Answering yes replaces it in place: still one entry, now with the item's MP3 target.
    QCOMPARE(find_preset(QStringLiteral("Voice"))->target(), QStringLiteral("MP3"));
    QCOMPARE(storedNames(), QStringList {QStringLiteral("Voice")});

    // A new name is saved without a question.
    answers.asked.clear();
    QVERIFY(dialog->save_as_preset(QStringLiteral("Other")));
    QVERIFY(answers.asked.isEmpty());
    // A new name is appended after the existing ones.
    QCOMPARE(storedNames(), (QStringList {QStringLiteral("Voice"), QStringLiteral("Other")}));
}

void TestPresetDialogs::savedPresetIsReadAfterARestart()
{
    {
        FileItem item = makeItem(QStringLiteral("/m/a.mov"), QStringLiteral("OGG"));
        const auto dialog = opened(item);
        qobject_cast<QComboBox *>(dialog->field(QStringLiteral("bitrate")))->setCurrentText(QStringLiteral("64k"));
        dialog->findChild<QLineEdit *>(QStringLiteral("start_time"))->setText(QStringLiteral("00:00:02"));
        QVERIFY(dialog->save_as_preset(QStringLiteral("Short voice")));
        // A successful save shows one success bar.
        QCOMPARE(bars(dialog.get(), fluent::InfoBarSeverity::Success).size(), 1);
        // Saving is not OK: the item keeps what it had.
        QCOMPARE(item.bitrate, QStringLiteral("192k"));
        // The chooser offers the new preset at once, without reopening.
        QVERIFY(dialog->offered_presets().contains(QStringLiteral("Short voice")));
    }
    // What a later start reads: the store alone.
    const StoredPresets stored = presets_from_text(SettingsStore::text(SettingKey::Presets));
    QVERIFY(stored.skipped.isEmpty());
    QCOMPARE(stored.presets.size(), 1);

    FileItem other = makeItem(QStringLiteral("/m/b.mp3"), QStringLiteral("WAV"));
    const auto dialog = opened(other);
    QVERIFY(dialog->offered_presets().contains(QStringLiteral("Short voice")));
    // The preset parsed from the store is applied to another file: OK copies its target, bitrate
    // and start time into that item.
    QVERIFY(dialog->choose_preset(stored.presets.constFirst()));
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("ok")), Qt::LeftButton);
    QCOMPARE(other.fmt.get(), QStringLiteral("OGG"));
    QCOMPARE(other.bitrate, QStringLiteral("64k"));
    QCOMPARE(other.start_time, std::optional<QString>(QStringLiteral("00:00:02")));
}

void TestPresetDialogs::damagedStoredPresetWarns()
{
    // Three entries: a readable one, one whose volume value is refused, and a bare number that is
    // not an object.
    SettingsStore::set_text(SettingKey::Presets,
                            QStringLiteral("[{\"name\":\"Good\",\"fields\":{\"fmt\":\"WAV\"}},"
                                           "{\"name\":\"Broken\",\"fields\":{\"fmt\":\"WAV\",\"volume\":\"loud\"}},"
                                           "42]"),
                            Flush::Now);
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP3"));
    const auto dialog = opened(item);
    // Only the readable entry joins the offered list; one warning bar reports the rest.
    QCOMPARE(dialog->offered_presets(), (QStringList {WEB_VIDEO, PODCAST, LOSSLESS, QStringLiteral("Good")}));
    QCOMPARE(bars(dialog.get(), fluent::InfoBarSeverity::Warning),
             QStringList {QStringLiteral("Warning: Some saved presets are damaged and were skipped.")});

    // Saving another keeps the entries this version could not read.
    QVERIFY(dialog->save_as_preset(QStringLiteral("New")));
    // The raw stored text still holds both unreadable entries after another preset is saved.
    const QString text = SettingsStore::text(SettingKey::Presets);
    QVERIFY(text.contains(QLatin1String("Broken")));
    QVERIFY(text.contains(QLatin1String("42")));
}

// Built-ins are listed first with a " (built-in)" suffix, and the selection starts on the first
// user preset.
void TestPresetDialogs::managerKeepsBuiltIns()
{
    store({userPreset(QStringLiteral("Mine"), QStringLiteral("MP3"), QStringLiteral("64k"))});
    PresetsDialog dialog(in("en"), nullptr);
    Answers answers;
    // Answers are yes, so any refusal below comes from the dialog, not from the question.
    answers.yes = true;
    dialog.set_question(answers.question());
    QCOMPARE(dialog.listed_names(),
             (QStringList {WEB_VIDEO, PODCAST, EMAIL_PICTURE, LOSSLESS, QStringLiteral("Mine")}));
    QCOMPARE(dialog.list()->item(1)->text(), PODCAST + QStringLiteral(" (built-in)"));
    QCOMPARE(dialog.list()->item(4)->text(), QStringLiteral("Mine"));
    // It opens on the user's own.
    QCOMPARE(dialog.chosen_name(), QStringLiteral("Mine"));
    QVERIFY(dialog.rename_button()->isEnabled());

    for (const Preset &preset : built_in_presets()) {
        dialog.choose(preset.name);
        QVERIFY(!dialog.rename_button()->isEnabled());
        QVERIFY(!dialog.delete_button()->isEnabled());
        // Clicking a disabled button does nothing, so no question is asked.
        QTest::mouseClick(dialog.delete_button(), Qt::LeftButton);
        QVERIFY(answers.asked.isEmpty());
        // remove and rename called directly also refuse built-ins.
        QVERIFY(!dialog.remove(preset.name));
        QVERIFY(!dialog.rename(preset.name, QStringLiteral("Renamed")));
    }
    // Five entries remain both in the list and in all_presets, with nothing removed.
    QCOMPARE(dialog.listed_names().size(), 5);
    QCOMPARE(all_presets().size(), 5);
}

void TestPresetDialogs::managerRenamesAndDeletes()
{
    store({userPreset(QStringLiteral("One"), QStringLiteral("MP3"), QStringLiteral("64k")),
           userPreset(QStringLiteral("Two"), QStringLiteral("WAV"), QStringLiteral("96k"))});
    PresetsDialog dialog(in("en"), nullptr);
    QSignalSpy changed(&dialog, &PresetsDialog::presets_changed);
    Answers answers;
    dialog.set_question(answers.question());

    // Renaming onto another user's name fails and shows an error bar; renaming onto a built-in
    // fails too.
    QVERIFY(!dialog.rename(QStringLiteral("One"), QStringLiteral("Two")));
    QCOMPARE(bars(&dialog, fluent::InfoBarSeverity::Error),
             QStringList {QStringLiteral("Error: Another preset has this name.")});
    QVERIFY(!dialog.rename(QStringLiteral("One"), PODCAST));
    // The new name is trimmed; it keeps its place before Two, stays selected, and keeps its
    // fields.
    QVERIFY(dialog.rename(QStringLiteral("One"), QStringLiteral(" First ")));
    QCOMPARE(storedNames(), (QStringList {QStringLiteral("First"), QStringLiteral("Two")}));
    QCOMPARE(dialog.chosen_name(), QStringLiteral("First"));
    QCOMPARE(find_preset(QStringLiteral("First"))->fields,
             userPreset({}, QStringLiteral("MP3"), QStringLiteral("64k")).fields);

    // Delete asks first; no keeps it.
    dialog.choose(QStringLiteral("Two"));
    // The first answer is no, so the preset stays stored.
    QTest::mouseClick(dialog.delete_button(), Qt::LeftButton);
    QCOMPARE(answers.asked, QStringList {QStringLiteral("Delete the preset \"Two\"?")});
    QCOMPARE(storedNames(), (QStringList {QStringLiteral("First"), QStringLiteral("Two")}));
    answers.yes = true;
    QTest::mouseClick(dialog.delete_button(), Qt::LeftButton);
    QCOMPARE(storedNames(), QStringList {QStringLiteral("First")});
    QVERIFY(!dialog.listed_names().contains(QStringLiteral("Two")));
    // Two changes are counted, the rename and the delete; failed renames and the declined delete
    // emit nothing.
    QCOMPARE(changed.count(), 2);
}

void TestPresetDialogs::managerSkipsDamagedEntries()
{
    // Besides Kept, one entry has an empty name and one has an unknown field; both are skipped.
    SettingsStore::set_text(SettingKey::Presets,
                            QStringLiteral("[{\"name\":\"Kept\",\"fields\":{\"fmt\":\"MP3\"}},"
                                           "{\"name\":\"\",\"fields\":{\"fmt\":\"MP3\"}},"
                                           "{\"name\":\"Odd\",\"fields\":{\"fmt\":\"MP3\",\"colour\":\"red\"}}]"),
                            Flush::Now);
    PresetsDialog dialog(in("en"), nullptr);
    // mid(4) drops the four built-ins, leaving only the readable user entry.
    QCOMPARE(dialog.listed_names().mid(4), QStringList {QStringLiteral("Kept")});
    QCOMPARE(bars(&dialog, fluent::InfoBarSeverity::Warning).size(), 1);
    dialog.set_question([](const QString &, const QString &) { return true; });
    QVERIFY(dialog.remove(QStringLiteral("Kept")));
    // The damaged entries stay stored for a version that can read them.
    const QString text = SettingsStore::text(SettingKey::Presets);
    QVERIFY(!text.contains(QLatin1String("Kept")));
    QVERIFY(text.contains(QLatin1String("Odd")));
}

// Checks all three dialogs in Russian. Every button, combo, line edit and list must have an
// accessible name.
void TestPresetDialogs::everyControlIsNamed()
{
    store({userPreset(QStringLiteral("Mine"), QStringLiteral("MP3"), QStringLiteral("64k"))});
    PresetsDialog manager(in("ru"), nullptr);
    const Translator t = in("ru");
    PresetNameDialog name(QStringLiteral("x"), QString(), {}, t, nullptr);
    FileItem item = makeItem(QStringLiteral("/m/a.mkv"), QStringLiteral("MP3"));
    const auto options = opened(item, "ru");
    for (QWidget *dialog :
         {static_cast<QWidget *>(&manager), static_cast<QWidget *>(&name), static_cast<QWidget *>(options.get())}) {
        for (QWidget *widget : dialog->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QLineEdit *>(widget) || qobject_cast<QListWidget *>(widget);
            bool part = false;
            // Climbs to the dialog to skip inner widgets of combos and spin boxes, such as a
            // combo's own line edit.
            for (QWidget *up = widget->parentWidget(); up != nullptr && up != dialog; up = up->parentWidget()) {
                part = part || qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractSpinBox *>(up);
            }
            if (!control || part) {
                continue;
            }
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            // Tab focus is required for every control of the manager and name dialogs, but in the
            // options dialog only for the two preset controls.
            const bool ours = dialog != options.get() || widget->objectName() == QLatin1String("preset_combo")
                || widget->objectName() == QLatin1String("save_preset");
            QVERIFY2(!ours || (widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
        }
    }
    QCOMPARE(options->findChild<QPushButton *>(QStringLiteral("save_preset"))->text(),
             QStringLiteral("Сохранить как пресет…"));
    QCOMPARE(manager.list()->accessibleName(), QStringLiteral("Пресеты"));
}

VELMORA_TEST_MAIN(TestPresetDialogs)
#include "tst_presetdialogs.moc"
