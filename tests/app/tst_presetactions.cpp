/*
 * Builds a ConverterUI over five files of three kinds and checks how presets reach its rows: on
 * one given row, on every fitting row by kind, through the presets menu acting on the focused row,
 * and from saved presets that include a damaged entry. The helpers find a row by the end of its
 * path and collect the text of warning info bars. They also open the menu by emitting aboutToShow,
 * so its entries are set up without a popup. Every window is built on the shared recorded
 * services, and init resets the window settings before each test function.
 */
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/presetactions.h"
#include "engine/jobs/presets.h"
#include "fluent/infobar.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace velmora;

namespace {

// The fields a preset may change, to see which rows one reached.
QStringList snapshot(const FileItem &item)
{
    // Order is fmt, bitrate, resolution, bg_color, so an expected list such as {"MP3", "96k",
    // "Original", "#FFFFFF"} must follow it.
    return {item.fmt.get(), item.bitrate, item.resolution, item.bg_color};
}

// Keeps only bars of Warning severity, in findChildren order; bars of other severities are left
// out.
QStringList warnings(const QWidget *window)
{
    QStringList shown;
    for (const fluent::InfoBar *bar : window->findChildren<fluent::InfoBar *>()) {
        if (bar->severity() == fluent::InfoBarSeverity::Warning) {
            shown << bar->content();
        }
    }
    return shown;
}

// Returns the first row whose path ends with the name, so "a.mkv" finds "/m/a.mkv"; nullptr when
// no row matches.
FileRow *rowOf(ConverterUI &window, const QString &name)
{
    for (FileRow *row : window.file_list()->rows()) {
        if (row->item().path.endsWith(name)) {
            return row;
        }
    }
    return nullptr;
}

QMenu *presetsMenu(ConverterUI &window)
{
    // Looks the button up by object name inside the menu bar widget; yields nullptr when it is
    // missing, otherwise its menu.
    auto *button = window.menubar_widget()->findChild<QPushButton *>(QStringLiteral("presetsButton"));
    return button == nullptr ? nullptr : button->menu();
}

QMenu *opened(ConverterUI &window)
{
    QMenu *menu = presetsMenu(window);
    // The tests read enabled states and submenus right after this, so the menu is expected to set
    // its entries up on aboutToShow, as before a real popup.
    emit menu->aboutToShow();
    return menu;
}

// Exact text match, first hit wins; nullptr when no action carries that text.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Two videos, two pictures and one audio file; every file name is distinct, so rowOf finds each by
// its name alone.
const QStringList FILES = {"/m/a.mkv", "/m/b.mov", "/m/c.png", "/m/d.jpg", "/m/e.flac"};

}  // namespace

class TestPresetActions final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(testing::isolateWindow()); }
    // Runs before each test function, while initTestCase isolates the window once for the whole
    // class.
    void init() { testing::resetWindowSettings(); }

    void applyToOneRow();
    void applyToAllRowsOfItsKind_data();
    void applyToAllRowsOfItsKind();
    void menuAppliesToTheFocusedRow();
    void menuSkipsDamagedPresetsWithAWarning();

private:
    testing::RecordedServices _services;
};

void TestPresetActions::applyToOneRow()
{
    ConverterUI window(_services.window());
    window.add_files(FILES);
    auto *presets = window.findChild<PresetActions *>();
    FileRow *video = rowOf(window, QStringLiteral("a.mkv"));
    FileRow *other = rowOf(window, QStringLiteral("b.mov"));
    const QStringList before = snapshot(other->item());

    // Preset 1 is the podcast preset of the data rows below: the video row then reads MP3, 96k,
    // Original, #FFFFFF, while the other video keeps its snapshot, so only the given row changes.
    QVERIFY(presets->apply_to_row(built_in_presets().at(1), video));
    QCOMPARE(snapshot(video->item()), (QStringList {"MP3", "96k", "Original", "#FFFFFF"}));
    QCOMPARE(snapshot(other->item()), before);

    // A picture preset does not fit a video: nothing changes, and the user is told.
    const QStringList applied = snapshot(video->item());
    // Preset 2 is the picture preset; on a video row the call returns false and the four fields
    // stay as the first apply set them.
    QVERIFY(!presets->apply_to_row(built_in_presets().at(2), video));
    QCOMPARE(snapshot(video->item()), applied);
    // The refusal shows exactly one warning bar, with this text.
    QCOMPARE(warnings(&window), QStringList {QStringLiteral("No row in the list fits this preset.")});
    // A null row is refused with false.
    QVERIFY(!presets->apply_to_row(built_in_presets().at(1), nullptr));
}

void TestPresetActions::applyToAllRowsOfItsKind_data()
{
    // Each row names a built-in preset by index and the file names it must reach.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("reached");

    QTest::newRow("podcast: audio and video") << 1 << QStringList {"a.mkv", "b.mov", "e.flac"};
    // A JPG is never converted to JPG.
    QTest::newRow("picture: pictures") << 2 << QStringList {"c.png"};
    // The FLAC row is left out even though it is audio.
    QTest::newRow("lossless: video, not FLAC") << 3 << QStringList {"a.mkv", "b.mov"};
}

void TestPresetActions::applyToAllRowsOfItsKind()
{
    QFETCH(int, preset);
    QFETCH(QStringList, reached);

    ConverterUI window(_services.window());
    window.add_files(FILES);
    QHash<QString, QStringList> before;
    for (FileRow *row : window.file_list()->rows()) {
        before.insert(row->item().path, snapshot(row->item()));
    }
    const Preset &chosen = built_in_presets().at(preset);
    // apply_to_kind returns how many rows it changed, here the size of the expected list, e.g. 3
    // for the podcast preset.
    QCOMPARE(window.findChild<PresetActions *>()->apply_to_kind(chosen), reached.size());
    for (FileRow *row : window.file_list()->rows()) {
        // section with -1 keeps the text after the last slash, so "/m/a.mkv" gives "a.mkv".
        const QString name = row->item().path.section(QLatin1Char('/'), -1);
        if (reached.contains(name)) {
            // A reached row is checked only for the preset's target format; rows not reached must
            // keep all four snapshot fields.
            QCOMPARE(row->item().fmt.get(), chosen.target());
        } else {
            QCOMPARE(snapshot(row->item()), before.value(row->item().path));
        }
    }
}

void TestPresetActions::menuAppliesToTheFocusedRow()
{
    ConverterUI window(_services.window());
    window.add_files(FILES);
    // The window is shown and made active so that setFocus on a row takes effect, since the focus
    // decides the selected row.
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // No row held the focus yet: nothing to apply to.
    QMenu *menu = opened(window);
    // Before any row had focus the row entry is disabled, while the kind entry is enabled and the
    // manage entry exists.
    QVERIFY(!entry(menu, QStringLiteral("Apply to the selected row"))->isEnabled());
    QVERIFY(entry(menu, QStringLiteral("Apply to all rows of its kind"))->isEnabled());
    QVERIFY(entry(menu, QStringLiteral("Manage presets\u2026")) != nullptr);

    FileRow *picture = rowOf(window, QStringLiteral("c.png"));
    picture->setFocus();
    // Giving a row focus makes it the selected row of PresetActions.
    QCOMPARE(window.findChild<PresetActions *>()->selected_row(), picture);
    // The menu button taking the focus keeps the row selected.
    presetsMenu(window)->parentWidget()->setFocus();
    menu = opened(window);
    // The reopened menu enables the row entry; its submenu disables the podcast preset for the PNG
    // row and enables the e-mail picture preset.
    QAction *to_row = entry(menu, QStringLiteral("Apply to the selected row"));
    QVERIFY(to_row->isEnabled());
    QMenu *choices = to_row->menu();
    QVERIFY(!entry(choices, QStringLiteral("Podcast (MP3, 96 kbit/s)"))->isEnabled());
    QAction *email = entry(choices, QStringLiteral("E-mail picture (JPG, 1280\u00d7720)"));
    QVERIFY(email->isEnabled());
    // Triggering applies to the PNG row alone: it becomes JPG at 1280x720 while the JPG row keeps
    // its Original resolution.
    email->trigger();
    QCOMPARE(picture->item().fmt.get(), QStringLiteral("JPG"));
    QCOMPARE(picture->item().resolution, QStringLiteral("1280x720"));
    QCOMPARE(rowOf(window, QStringLiteral("d.jpg"))->item().resolution, QStringLiteral("Original"));
}

void TestPresetActions::menuSkipsDamagedPresetsWithAWarning()
{
    // Two saved presets: Voice is well formed, while Bad has a plain string where an object of
    // fields is expected. Flush::Now writes them at once, so the window built next reads both.
    SettingsStore::set_text(SettingKey::Presets,
                            QStringLiteral("[{\"name\":\"Voice\",\"fields\":{\"fmt\":\"MP3\",\"bitrate\":\"64k\"}},"
                                           "{\"name\":\"Bad\",\"fields\":\"MP3\"}]"),
                            Flush::Now);
    ConverterUI window(_services.window());
    window.add_files(FILES);
    QMenu *menu = opened(window);
    // Opening the menu reports the skipped preset with a single warning.
    QCOMPARE(warnings(&window), QStringList {QStringLiteral("Some saved presets are damaged and were skipped.")});
    QMenu *to_kind = entry(menu, QStringLiteral("Apply to all rows of its kind"))->menu();
    QStringList names;
    for (QAction *action : to_kind->actions()) {
        // Preset names come from each action's data, not its label.
        names << action->data().toString();
    }
    // Built-ins plus Voice only: Bad is dropped and the saved preset comes last.
    QCOMPARE(names.size(), built_in_presets().size() + 1);
    QCOMPARE(names.last(), QStringLiteral("Voice"));
    entry(to_kind, QStringLiteral("Voice"))->trigger();
    // Applied by kind, Voice reaches the FLAC row, giving it 64k, while the PNG row keeps 192k.
    QCOMPARE(rowOf(window, QStringLiteral("e.flac"))->item().bitrate, QStringLiteral("64k"));
    QCOMPARE(rowOf(window, QStringLiteral("c.png"))->item().bitrate, QStringLiteral("192k"));
}

VELMORA_TEST_MAIN(TestPresetActions)
#include "tst_presetactions.moc"
