/*
 * Checks that switching the language through _set_lang relabels the main page, the menu bar row,
 * the settings page and any open dialogs, while the current mode, the combo choices, the list
 * order and a running batch's cancel caption and settings lock are kept. Expected texts come from
 * the same translate catalogue the window uses, through the small helpers below, so a test fails
 * only on a text left untranslated or stale. The stored settings are read before and after a
 * switch to prove that only the language key changes. Several tests flush deferred deletions after
 * a switch, so widgets the switch replaces are really gone before they are checked.
 */
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/searchlineedit.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/filerow.h"
#include "rows/optionsdialog.h"
#include "rows/watermarkdialog.h"
#include "settingsstore/settingsstore.h"
#include "app/pageswitcher.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using namespace velmora;

namespace {

// The key is read as Latin-1, and values fill the text's placeholders; for example, n = 2 for
// files_ready.
QString tr_(const QString &lang, const char *key, const TextValues &values = {})
{
    return translate(lang, QString::fromLatin1(key), values);
}

// Reads every key of the persistent settings store used by the window into a map, so two snapshots
// compare key by key.
QMap<QString, QVariant> storeSnapshot()
{
    QSettings store(QStringLiteral("Dravik"), QStringLiteral("Velmora"));
    QMap<QString, QVariant> values;
    for (const QString &key : store.allKeys()) {
        values.insert(key, store.value(key));
    }
    return values;
}

// Returns the item texts in combo order, which lets them be compared against a list of translated
// keys.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Translates each key in the given order.
QStringList texts(const QString &lang, std::initializer_list<const char *> keys)
{
    QStringList result;
    for (const char *key : keys) {
        result << tr_(lang, key);
    }
    return result;
}

// Searches every label below the parent, however deeply it is nested, for an exact text match.
bool hasLabel(const QWidget *parent, const QString &text)
{
    const QList<QLabel *> labels = parent->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) { return label->text() == text; });
}

}  // namespace

class TestLanguage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void switchRelabelsEveryText_data();
    void switchRelabelsEveryText();
    void switchDuringBatchKeepsCancelAndLock();
    void openDialogsFollowTheSwitch();
    void shownSettingsPageIsRebuiltAndStaysShown();
    void outputFolderLabelIsNeverCut_data();
    void outputFolderLabelIsNeverCut();

private:
    // Every window of the test is built on these.
    testing::RecordedServices _services;
};

void TestLanguage::initTestCase()
{
    QVERIFY(testing::isolateWindow());
}

void TestLanguage::init()
{
    testing::resetWindowSettings();
}

void TestLanguage::switchRelabelsEveryText_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("mode");
    // A sort index of -1 means no sort is chosen and the combo shows its placeholder.
    QTest::addColumn<int>("sortIndex");
    QTest::addColumn<int>("finishIndex");
    // "en" is the language already current: the switch still relabels and rebuilds the row.
    QTest::newRow("en, same language") << "en"
                                       << "convert" << -1 << 0;
    QTest::newRow("tr") << "tr"
                        << "split" << 1 << 2;
    QTest::newRow("fr") << "fr"
                        << "join" << -1 << 3;
    QTest::newRow("es") << "es"
                        << "compress" << 2 << 1;
    QTest::newRow("it") << "it"
                        << "join" << 0 << 0;
    QTest::newRow("ru") << "ru"
                        << "convert" << -1 << 2;
}

void TestLanguage::switchRelabelsEveryText()
{
    QFETCH(QString, lang);
    QFETCH(QString, mode);
    QFETCH(int, sortIndex);
    QFETCH(int, finishIndex);

    ConverterUI window(_services.window());
    MainPage *page = window.main_page();
    window.add_files({QStringLiteral("/m/a.png"), QStringLiteral("/m/b.mp4")});
    page->pivot()->setCurrentItem(mode);
    // An index of -1 clears the choice rather than picking the first item.
    page->sort_combo()->setCurrentIndex(sortIndex);
    page->finish_action_combo()->setCurrentIndex(finishIndex);
    // The list order and the store are captured before the switch, to prove afterwards that
    // neither the rows nor any setting other than lang moved.
    const QStringList order = window.listed_paths();
    const QMap<QString, QVariant> before = storeSnapshot();

    window._set_lang(lang);
    // Flushes the deferred deletions, so rows and rows of widgets replaced by the switch are
    // destroyed before they are inspected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Only the language is stored; choices, mode and order are kept and nothing is sorted.
    QMap<QString, QVariant> expectedStore = before;
    // The expected store is the earlier one plus the new language; any other key added or changed
    // makes the compare fail.
    expectedStore.insert(QStringLiteral("lang"), lang);
    QCOMPARE(storeSnapshot(), expectedStore);
    QCOMPARE(window.mode(), *mode_from_text(mode));
    QCOMPARE(page->pivot()->currentRouteKey(), mode);
    QCOMPARE(page->sort_combo()->currentIndex(), sortIndex);
    QCOMPARE(page->finish_action_combo()->currentIndex(), finishIndex);
    QCOMPARE(window.listed_paths(), order);

    QCOMPARE(window.windowTitle(), tr_(lang, "window_title"));
    QCOMPARE(page->lbl_od()->text(), tr_(lang, "output_dir"));
    QCOMPARE(page->inp_od()->placeholderText(), tr_(lang, "output_dir_ph"));
    QCOMPARE(page->btn_od()->text(), tr_(lang, "browse_output"));
    QCOMPARE(page->search_inp()->placeholderText(), tr_(lang, "search_ph"));
    QCOMPARE(page->btn_add_files()->text(), tr_(lang, "add_files"));
    QCOMPARE(page->btn_add_folder()->text(), tr_(lang, "add_folder"));
    QCOMPARE(page->btn_clear()->text(), tr_(lang, "clear_list"));
    // The caption key depends on the mode, so each data row checks its own mode's caption.
    QCOMPARE(page->btn_convert_all()->text(), translate(lang, action_caption_key(*mode_from_text(mode))));
    // Shown as written: the ampersand is escaped, not taken as a mnemonic.
    QCOMPARE(page->act_zip()->iconText(), tr_(lang, "convert_and_zip"));
    QCOMPARE(page->empty_lbl()->text(), tr_(lang, "drop_files_here"));
    QCOMPARE(page->lbl_finish()->text(), tr_(lang, "finish_action"));
    QCOMPARE(comboTexts(page->finish_action_combo()),
             texts(lang, {"action_none", "action_open", "action_sleep", "action_shutdown"}));
    QCOMPARE(comboTexts(page->sort_combo()), texts(lang, {"sort_name", "sort_size", "sort_status"}));
    QCOMPARE(page->sort_combo()->placeholderText(), tr_(lang, "sort"));
    for (const char *tab : {"convert", "compress", "split", "join"}) {
        // Each key is "tab_" followed by the route key, for example tab_split.
        QCOMPARE(page->pivot()->item(QString::fromLatin1(tab))->text(),
                 tr_(lang, QByteArray("tab_").append(tab).constData()));
    }
    // n is 2 because two files were added.
    QCOMPARE(page->status_lbl()->text(), tr_(lang, "files_ready", {{QStringLiteral("n"), 2}}));
    for (FileRow *row : window.file_list()->rows()) {
        QCOMPARE(row->findChild<QAbstractButton *>(QStringLiteral("opts_btn"))->toolTip(), tr_(lang, "options"));
    }

    // The texts built once at start-up follow the switch too.
    QCOMPARE(page->apply_all_btn()->toolTip(), tr_(lang, "apply_to_all_tip"));
    QCOMPARE(page->join_fmt_lbl()->text(), tr_(lang, "target_format"));
    QCOMPARE(page->wm_lbl()->text(), tr_(lang, "watermark"));
    QCOMPARE(page->wm_btn()->toolTip(), tr_(lang, "watermark_settings"));
    QCOMPARE(page->wm_btn()->accessibleName(), tr_(lang, "watermark_settings"));
    QCOMPARE(page->global_qual_lbl()->text(), tr_(lang, "quality"));
    QVERIFY(hasLabel(window.settings_page(), tr_(lang, "settings")));
    QVERIFY(hasLabel(window.settings_page(), tr_(lang, "sec_general")));

    // Exactly one menu bar row, at the very top, in the new language with it ticked.
    const QList<QWidget *> menuRows = window.findChildren<QWidget *>(QStringLiteral("menuBarRow"));
    QCOMPARE(menuRows.size(), 1);
    QCOMPARE(page->page_layout()->itemAt(0)->widget(), menuRows.constFirst());
    QCOMPARE(window.btn_theme()->text(), tr_(lang, "menu_theme"));
    QCOMPARE(window.btn_lang()->text(), tr_(lang, "menu_language"));
    QCOMPARE(window.btn_logs()->toolTip(), tr_(lang, "export_logs"));
    QCOMPARE(window.btn_settings()->toolTip(), tr_(lang, "options"));
    QVERIFY(window.btn_settings()->isEnabled());
    // Collects every checked language action. The compare requires exactly one, labelled with the
    // LANGUAGES entry whose code is the new language; every data row uses a code that LANGUAGES
    // holds.
    QStringList ticked;
    for (QAction *action : window.btn_lang()->menu()->actions()) {
        if (action->isChecked()) {
            ticked << action->text();
        }
    }
    const auto language = std::find_if(LANGUAGES().begin(), LANGUAGES().end(),
                                       [&](const Language &l) { return lang == QLatin1String(l.code); });
    QCOMPARE(ticked, QStringList {QString::fromUtf8(language->label)});
}

void TestLanguage::switchDuringBatchKeepsCancelAndLock()
{
    ConverterUI window(_services.window());
    // The mode is set through the tab-change handler so that the caption after the batch is
    // Compress.
    window._on_tab_changed(Mode::Compress);
    // What the batch runner does when it starts: count the jobs, lock, show "Cancel All".
    window._run._active_jobs = 2;
    window.btn_settings()->setEnabled(false);
    window.main_page()->set_action_caption(window._t(QStringLiteral("cancel_all")));

    window._set_lang(QStringLiteral("tr"));
    // While jobs are active, the switch keeps the cancel caption in the new language and leaves
    // the settings button disabled.
    QCOMPARE(window.main_page()->btn_convert_all()->text(), tr_(QStringLiteral("tr"), "cancel_all"));
    QCOMPARE(window.btn_settings()->toolTip(), tr_(QStringLiteral("tr"), "options"));
    QVERIFY(!window.btn_settings()->isEnabled());

    // Once the batch is over a switch gives the mode's caption and an enabled button again.
    window._run._active_jobs = 0;
    window.btn_settings()->setEnabled(true);
    window._set_lang(QStringLiteral("fr"));
    // With no active jobs, the caption goes back to the one for the mode, still Compress, now in
    // French.
    QCOMPARE(window.main_page()->btn_convert_all()->text(), tr_(QStringLiteral("fr"), "compress_all"));
    QVERIFY(window.btn_settings()->isEnabled());
}

void TestLanguage::openDialogsFollowTheSwitch()
{
    ConverterUI window(_services.window());
    window.show();
    window.add_files({QStringLiteral("/m/a.png")});
    FileRow *row = window.file_list()->rows().constFirst();
    // Clicking the options button opens the row's options dialog as a child of the row, and
    // _open_wm_settings opens the watermark dialog under the window; both are found by their type.
    row->findChild<QAbstractButton *>(QStringLiteral("opts_btn"))->click();
    window._open_wm_settings();
    // Guarded pointers turn null when their dialog is deleted, which the end of the test relies
    // on.
    QPointer<OptionsDialog> options = row->findChild<OptionsDialog *>();
    QPointer<WatermarkDialog> watermark = window.findChild<WatermarkDialog *>();
    QVERIFY(options && watermark);

    // Turkish: its catalogue has every key, so no text passes by falling back to English.
    const QString tr = QStringLiteral("tr");
    window._set_lang(tr);
    QCOMPARE(options->windowTitle(), tr_(tr, "options"));
    QCOMPARE(options->findChild<QPushButton *>(QStringLiteral("ok"))->text(), tr_(tr, "ok"));
    QCOMPARE(watermark->windowTitle(), tr_(tr, "watermark_settings"));
    QVERIFY(hasLabel(watermark, tr_(tr, "wm_font")));
    QVERIFY(hasLabel(watermark, tr_(tr, "wm_opacity")));
    QCOMPARE(watermark->findChild<QPushButton *>(QStringLiteral("ok"))->text(), tr_(tr, "ok"));

    // After rejecting both dialogs and flushing deferred deletions, both pointers must be null, so
    // a closed dialog does not linger.
    options->reject();
    watermark->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!options && !watermark);
}

void TestLanguage::shownSettingsPageIsRebuiltAndStaysShown()
{
    ConverterUI window(_services.window());
    window.resize(1100, 700);
    window.show();
    // The panel switch may take time to finish, so the test waits for the switcher to report
    // exactly one switch before it keeps the page.
    QSignalSpy switched(window.page_switcher(), &PageSwitcher::switched);
    window.toggle_settings_panel();
    QTRY_COMPARE(switched.count(), 1);
    QPointer<QWidget> before = window.settings_page();

    window._set_lang(QStringLiteral("tr"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old page is deleted; index 1 and a count of 2 show the new page took its place in the
    // stack rather than being added next to it.
    QVERIFY(!before);
    QCOMPARE(window.main_stack()->currentIndex(), 1);
    QVERIFY(window.settings_page()->isVisible());
    QVERIFY(hasLabel(window.settings_page(), tr_(QStringLiteral("tr"), "settings")));
    QCOMPARE(window.main_stack()->count(), 2);
}

void TestLanguage::outputFolderLabelIsNeverCut_data()
{
    QTest::addColumn<QString>("lang");
    // One data row per language.
    for (const char *lang : {"en", "tr", "fr", "es", "it", "ru"}) {
        QTest::newRow(lang) << QString::fromLatin1(lang);
    }
}

// The label is 110 px wide unless its text needs more ("Dossier de sortie:" does).
void TestLanguage::outputFolderLabelIsNeverCut()
{
    QFETCH(QString, lang);
    ConverterUI window(_services.window());
    window.resize(1100, 700);
    window.show();
    window._set_lang(lang);
    QLabel *label = window.main_page()->lbl_od();
    // The text's width comes from the label's own font. For example, text needing 130 px requires
    // at least 130 px, while text needing 90 px still requires 110 px. QTRY lets the layout settle
    // after the show and the switch.
    const int text_width = label->fontMetrics().horizontalAdvance(label->text());
    QTRY_VERIFY2(label->width() >= std::max(110, text_width),
                 qPrintable(QStringLiteral("%1 px for %2 px of text").arg(label->width()).arg(text_width)));
}

VELMORA_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
