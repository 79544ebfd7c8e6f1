/*
 * Tests the translation catalogue and its lookup: translate's fallbacks (an unknown language gives
 * English, a key no table holds gives the key), placeholder filling, plural-form choice per
 * language, and language choice from a stored code or the system locale. It also checks the
 * catalogue's shape: six languages in menu order, each holding exactly the listed keys plus its
 * own plural forms, with non-blank texts and the same placeholders and trailing colon as English.
 * Settings are isolated once and cleared before each test, and initMain sets a Turkish locale,
 * which loadLangFromLocaleWritesNothing relies on.
 */
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using velmora::TextValues;

// Registers PluralForm with the meta-type system, so a data column and QFETCH can carry it.
Q_DECLARE_METATYPE(velmora::PluralForm)

namespace {

// Every key in catalogue order, the plural ones apart; every language holds them all.
const char *const ALL_KEYS[] = {
    "window_title",
    "select_file",
    "no_file",
    "browse",
    "target_format",
    "size",
    "convert",
    "converting",
    "log_ph",
    "menu_theme",
    "theme_dark",
    "theme_light",
    "theme_auto",
    "menu_language",
    "err_no_file",
    "err_no_custom_bg",
    "success_title",
    "success_msg",
    "error_title",
    "error_msg",
    "preview_ph",
    "bg_color",
    "audio_bg_mode",
    "album_art",
    "custom_image",
    "browse_image",
    "open_folder",
    "output_dir",
    "output_dir_ph",
    "browse_output",
    "gif_frame",
    "bitrate",
    "resolution",
    "change_cover",
    "cover_mode",
    "ok",
    "add_files",
    "add_folder",
    "convert_all",
    "files_ready",
    "drop_files_here",
    "options",
    "done",
    "failed",
    "converting_n",
    "all_done_n",
    "clear_list",
    "cancel",
    "cancelled",
    "custom_color",
    "reset_color",
    "tab_convert",
    "tab_compress",
    "compress",
    "compressing_n",
    "compress_all",
    "quality",
    "convert_and_zip",
    "search_ph",
    "open_when_done",
    "play_sound",
    "cancel_all",
    "overwrite",
    "finished",
    "all_tasks_done",
    "some_tasks_failed",
    "settings",
    "gpu_accel",
    "rename_pattern",
    "register_context",
    "unregister_context",
    "gpu_encoder",
    "check_ffmpeg",
    "ffmpeg_ok",
    "ffmpeg_err",
    "sort",
    "show_log",
    "trim",
    "start_time",
    "end_time",
    "tab_join",
    "joining",
    "join_all",
    "media_info",
    "codec",
    "frame_rate",
    "volume",
    "watermark",
    "err_ffmpeg",
    "all_tasks_finished",
    "tasks_finished_with_errors",
    "etr",
    "etr_ph",
    "wm_size",
    "wm_opacity",
    "wm_font",
    "apply_to_all_tip",
    "auto_shutdown",
    "finish_action",
    "action_none",
    "action_open",
    "action_sleep",
    "action_shutdown",
    "export_logs",
    "logs_exported",
    "apply_to_all_done",
    "fps",
    "stream_audio",
    "stream_sub",
    "sort_name",
    "sort_size",
    "sort_status",
    "tab_split",
    "split",
    "splitting",
    "split_all",
    "video_fmt",
    "audio_fmt",
    "rename_hint",
    "warning",
    "sec_general",
    "sec_encoding",
    "sec_naming",
    "sec_system",
    "zip_close_question",
    "remove_file",
    "watermark_settings",
    "output_folder_tip",
    "show_preview",
    "move_up",
    "move_down",
    "drag_to_reorder",
    "invalid_fps",
    "invalid_time",
    "end_before_start",
    "wm_preview",
    "check_logs",
    "open_folder_failed",
    "files_are_in",
    "save_as_preset",
    "preset_label",
    "preset_none",
    "preset_name",
    "preset_name_empty",
    "preset_name_built_in",
    "preset_name_taken",
    "preset_replace_question",
    "preset_saved",
    "menu_presets",
    "apply_preset_row",
    "apply_preset_kind",
    "manage_presets",
    "preset_built_in_entry",
    "rename_preset",
    "delete_preset",
    "preset_delete_question",
    "close",
    "presets_damaged",
    "preset_applied",
    "preset_no_rows",
    "preset_web_video",
    "preset_podcast",
    "preset_email_picture",
    "preset_lossless_audio",
    "close_jobs_question",
    "close_zip_question",
    "close_jobs_zip_question",
    "close_stop",
    "close_finish",
    "close_keep",
    "retry_failed",
    "restore_offer",
    "restore",
    "already_compact",
    "saved_size",
};
// The count is written out and checked by the static_assert, so adding or dropping a key without
// changing the count fails to compile; coverage uses it as every language's row count.
constexpr int ALL_KEY_COUNT = 175;
static_assert(sizeof(ALL_KEYS) / sizeof(ALL_KEYS[0]) == ALL_KEY_COUNT);

// The keys held as plural forms, in every language, each in the forms its language has.
const char *const PLURAL_KEYS[] = {"tasks_done", "tasks_failed", "tasks_cancelled", "files_left_out"};

QSet<QString> keySet(int count)
{
    // The first count names of ALL_KEYS, with the plural keys left out.
    QSet<QString> keys;
    for (int i = 0; i < count; ++i) {
        keys.insert(QString::fromLatin1(ALL_KEYS[i]));
    }
    return keys;
}

// The keys a language holds: the first count of the list and the plural keys in the
// language's forms.
QSet<QString> keySet(int count, const QString &lang)
{
    QSet<QString> keys = keySet(count);
    for (const char *plural : PLURAL_KEYS) {
        // Each plural key gets one entry per form plural_forms lists for lang, spelled by
        // plural_suffix, so a language with more forms expects more keys.
        for (const velmora::PluralForm form : velmora::plural_forms(lang)) {
            keys.insert(QString::fromLatin1(plural) + velmora::plural_suffix(form));
        }
    }
    return keys;
}

// The English text a translated entry follows; a form English lacks ("_few") follows "_other".
QString englishSourceOf(const QString &key)
{
    // An unknown language gives an empty table.
    const auto english = velmora::TRANSLATIONS().value(QStringLiteral("en"));
    if (english.contains(key)) {
        return english.value(key);
    }
    // section drops the last underscore part: "tasks_done_few" becomes "tasks_done" and is looked
    // up as "tasks_done_other"; when that key is missing too, the result is an empty string.
    return english.value(key.section(QLatin1Char('_'), 0, -2) + QStringLiteral("_other"));
}

QSet<QString> keysOf(const QHash<QString, QString> &table)
{
    // Keys only; a hash cannot hold a key twice, so the set has as many entries as the table.
    return QSet<QString>(table.keyBegin(), table.keyEnd());
}

QSet<QString> placeholdersOf(const QString &text)
{
    // A placeholder is lowercase letters in braces, such as "{n}" or "{fail}"; "{N}" or "{a1}" is
    // not counted.
    static const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
    QSet<QString> found;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        // captured() with no argument is the whole match, braces included, so sets compare as
        // "{n}" and not "n".
        found.insert(it.next().captured());
    }
    return found;
}

TextValues values(std::initializer_list<QPair<QString, QVariant>> pairs)
{
    // Lets a data row write values({{"n", 2}}) in place of naming TextValues and QPair.
    return TextValues(pairs);
}

}  // namespace

class TestTranslations final : public QObject
{
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void init();

    void lookupFallsBack_data();
    void lookupFallsBack();
    void fillsPlaceholders_data();
    void fillsPlaceholders();

    void languageFor_data();
    void languageFor();
    void loadLangFromLocaleWritesNothing();
    void loadLangKeepsStoredCode();

    void pluralForm_data();
    void pluralForm();
    void pluralTexts_data();
    void pluralTexts();

    void languagesInMenuOrder();
    void coverage_data();
    void coverage();
    void translationsKeepPlaceholdersAndColons();
    void everyLanguageMatchesEnglish_data();
    void everyLanguageMatchesEnglish();
    void tellingRows_data();
    void tellingRows();
};

void TestTranslations::initTestCase()
{
    // Once per run; init then clears the store before each test, so a code one test stores, such
    // as loadLangKeepsStoredCode's "xx", is gone before the next.
    velmora::testing::isolateSettings();
}

void TestTranslations::init()
{
    velmora::testing::clearSettings();
}

void TestTranslations::lookupFallsBack_data()
{
    // An unknown or empty code falls back to the English text; a key no table holds comes back
    // unchanged whatever the language.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("current language") << "tr"
                                      << "done" << QStringLiteral("Tamamlandı");
    QTest::newRow("french quality") << "fr"
                                    << "quality" << QStringLiteral("Qualité:");
    QTest::newRow("french row 67") << "fr"
                                   << "settings" << QStringLiteral("Paramètres");
    QTest::newRow("russian row 124") << "ru"
                                     << "sec_system" << QStringLiteral("Система");
    QTest::newRow("code not in catalogue") << "xx"
                                           << "cancelled"
                                           << "Cancelled";
    QTest::newRow("empty code") << ""
                                << "failed"
                                << "Failed";
    // "join" is not in ALL_KEYS ("join_all" and "tab_join" are), so no table holds it.
    QTest::newRow("key nobody holds") << "tr"
                                      << "join"
                                      << "join";
    QTest::newRow("key nobody holds, english") << "en"
                                               << "join"
                                               << "join";
    QTest::newRow("key nobody holds, unknown code") << "de"
                                                    << "join"
                                                    << "join";
}

void TestTranslations::lookupFallsBack()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(velmora::translate(lang, key), expected);
}

void TestTranslations::fillsPlaceholders_data()
{
    // The rows fix the fill rules: integers print in plain decimal without grouping, values for
    // names absent from the text are ignored, a name with no value keeps its braces, and filling
    // is a single pass.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<TextValues>("given");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << "en"
                          << "files_ready" << values({{QStringLiteral("n"), 0}}) << "0 file(s) ready";
    QTest::newRow("large integer in plain decimal")
        << "en"
        << "files_ready" << values({{QStringLiteral("n"), 1234567}}) << "1234567 file(s) ready";
    QTest::newRow("turkish") << "tr"
                             << "files_ready" << values({{QStringLiteral("n"), 3}}) << QStringLiteral("3 dosya hazır");
    QTest::newRow("fallback text is filled too")
        << "xx"
        << "some_tasks_failed" << values({{QStringLiteral("n"), 2}}) << "2 tasks failed. Check logs.";
    QTest::newRow("russian, value inside the sentence") << "ru"
                                                        << "some_tasks_failed" << values({{QStringLiteral("n"), 2}})
                                                        << QStringLiteral("Задач с ошибкой: 2. Проверьте журналы.");
    QTest::newRow("two names") << "en"
                               << "all_done_n" << values({{QStringLiteral("fail"), 1}, {QStringLiteral("ok"), 4}})
                               << "4 done, 1 failed";
    QTest::newRow("unused value ignored")
        << "en"
        << "files_ready" << values({{QStringLiteral("n"), 2}, {QStringLiteral("path"), QStringLiteral("/x")}})
        << "2 file(s) ready";
    QTest::newRow("missing value keeps its braces")
        << "en"
        << "all_done_n" << values({{QStringLiteral("ok"), 2}}) << "2 done, {fail} failed";
    QTest::newRow("no values: braces untouched") << "en"
                                                 << "files_ready" << TextValues() << "{n} file(s) ready";
    QTest::newRow("rename hint shows its tags")
        << "en"
        << "rename_hint" << TextValues() << "Tags: {name}, {res}, {size}, {date}, {length}";
    // "{path}" becomes "/out/{n}/{path}.png" and the braces inside that value are left alone;
    // "n"=9 finds no "{n}" in success_msg's own text, so it fills nothing.
    QTest::newRow("value holding a placeholder is not filled again")
        << "en"
        << "success_msg"
        << values({{QStringLiteral("path"), QStringLiteral("/out/{n}/{path}.png")}, {QStringLiteral("n"), 9}})
        << "File successfully converted and saved to:\n/out/{n}/{path}.png";
    // The value of "ok" brings in "{fail}", which is not filled afterwards even though "fail" has
    // a value.
    QTest::newRow("value holding a later name")
        << "en"
        << "all_done_n" << values({{QStringLiteral("ok"), QStringLiteral("{fail}")}, {QStringLiteral("fail"), 1}})
        << "{fail} done, 1 failed";
    QTest::newRow("text value") << "en"
                                << "err_ffmpeg" << values({{QStringLiteral("e"), QStringLiteral("no such file")}})
                                << "FFmpeg error: no such file";
}

void TestTranslations::fillsPlaceholders()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(TextValues, given);
    QFETCH(QString, expected);
    QCOMPARE(velmora::translate(lang, key, given), expected);
}

void TestTranslations::languageFor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // An empty stored code takes the locale's language when the catalogue has it (tr_TR gives tr,
    // es gives es) and English otherwise; a non-empty stored code wins even when no table holds
    // it.
    QTest::newRow("turkish locale") << ""
                                    << "tr_TR"
                                    << "tr";
    QTest::newRow("russian locale") << ""
                                    << "ru_RU"
                                    << "ru";
    QTest::newRow("language-only locale") << ""
                                          << "es"
                                          << "es";
    QTest::newRow("german locale") << ""
                                   << "de_DE"
                                   << "en";
    QTest::newRow("C locale") << ""
                              << "C"
                              << "en";
    QTest::newRow("no locale name") << ""
                                    << ""
                                    << "en";
    QTest::newRow("stored beats locale") << "fr"
                                         << "tr_TR"
                                         << "fr";
    QTest::newRow("stored unknown code kept") << "xx"
                                              << "tr_TR"
                                              << "xx";
}

void TestTranslations::languageFor()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(velmora::language_for(stored, locale), expected);
}

void TestTranslations::loadLangFromLocaleWritesNothing()
{
    // main() below runs this test under a Turkish locale.
    QCOMPARE(QLocale::system().name(), QStringLiteral("tr_TR"));
    // With nothing stored, the language comes from the locale, and the next line checks that the
    // store stays empty afterwards.
    QCOMPARE(velmora::load_lang(), QStringLiteral("tr"));
    QVERIFY(!velmora::SettingsStore::contains(velmora::SettingKey::Lang));
}

void TestTranslations::loadLangKeepsStoredCode()
{
    velmora::SettingsStore::set_text(velmora::SettingKey::Lang, QStringLiteral("xx"));
    // An unknown stored code is returned as it is, while translate with it falls back to English's
    // "Done".
    QCOMPARE(velmora::load_lang(), QStringLiteral("xx"));
    QCOMPARE(velmora::translate(velmora::load_lang(), QStringLiteral("done")), QStringLiteral("Done"));
}

void TestTranslations::pluralForm_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QList<qint64>>("counts");
    QTest::addColumn<velmora::PluralForm>("form");

    using F = velmora::PluralForm;
    // English "one" covers 1 and -1; French also takes 0 as "one"; in Russian a count ending in 1
    // but not 11 is "one", one ending in 2 to 4 but not 12 to 14 is "few", and the rest are
    // "many": 101 one, 22 few, 111 many.
    QTest::newRow("en one") << "en" << QList<qint64> {1, -1} << F::One;
    QTest::newRow("en other") << "en" << QList<qint64> {0, 2, 11, 21, 101} << F::Other;
    QTest::newRow("fr one: 0 and 1") << "fr" << QList<qint64> {0, 1} << F::One;
    QTest::newRow("fr other") << "fr" << QList<qint64> {2, 21, 100} << F::Other;
    QTest::newRow("es one") << "es" << QList<qint64> {1} << F::One;
    QTest::newRow("es other") << "es" << QList<qint64> {0, 21} << F::Other;
    QTest::newRow("it one") << "it" << QList<qint64> {1} << F::One;
    QTest::newRow("it other") << "it" << QList<qint64> {0, 2} << F::Other;
    QTest::newRow("tr one") << "tr" << QList<qint64> {1} << F::One;
    QTest::newRow("tr other") << "tr" << QList<qint64> {0, 3} << F::Other;
    QTest::newRow("ru one") << "ru" << QList<qint64> {1, 21, 101, 1001} << F::One;
    QTest::newRow("ru few") << "ru" << QList<qint64> {2, 3, 4, 22, 34, 102} << F::Few;
    QTest::newRow("ru many") << "ru" << QList<qint64> {0, 5, 11, 12, 14, 19, 20, 25, 111, 112, 1000} << F::Many;
    // A code with no table is counted by English's rules.
    QTest::newRow("code of no language counts as English") << "xx" << QList<qint64> {1} << F::One;
}

void TestTranslations::pluralForm()
{
    QFETCH(QString, lang);
    QFETCH(QList<qint64>, counts);
    QFETCH(velmora::PluralForm, form);
    for (const qint64 count : counts) {
        // One row checks several counts, so the message names the failing one.
        QVERIFY2(velmora::plural_form(lang, count) == form, qPrintable(QString::number(count)));
    }
}

void TestTranslations::pluralTexts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<TextValues>("given");
    QTest::addColumn<QString>("expected");

    // n builds values holding only "n", the count the plural choice is read from.
    const auto n = [](const QVariant &count) { return values({{QStringLiteral("n"), count}}); };
    QTest::newRow("en 1") << "en"
                          << "tasks_failed" << n(1) << "1 task failed";
    QTest::newRow("en 2") << "en"
                          << "tasks_failed" << n(2) << "2 tasks failed";
    QTest::newRow("ru 1") << "ru"
                          << "tasks_cancelled" << n(1) << QStringLiteral("1 задача отменена");
    QTest::newRow("ru 3") << "ru"
                          << "tasks_cancelled" << n(3) << QStringLiteral("3 задачи отменены");
    QTest::newRow("ru 5") << "ru"
                          << "tasks_cancelled" << n(5) << QStringLiteral("5 задач отменено");
    QTest::newRow("ru 11") << "ru"
                           << "tasks_done" << n(11) << QStringLiteral("11 задач выполнено");
    QTest::newRow("ru 21") << "ru"
                           << "tasks_done" << n(21) << QStringLiteral("21 задача выполнена");
    QTest::newRow("fr 0 is singular") << "fr"
                                      << "tasks_cancelled" << n(0) << QStringLiteral("0 tâche annulée");
    QTest::newRow("tr keeps the noun singular") << "tr"
                                                << "tasks_failed" << n(4) << QStringLiteral("4 görev başarısız oldu");
    // A count given as the text "1" still picks the singular; no count, a count that is no number,
    // or a key with no plural forms gives back the key itself.
    QTest::newRow("count given as text") << "en"
                                         << "tasks_done" << n(QStringLiteral("1")) << "1 task completed";
    QTest::newRow("language of no catalogue: English's form") << "xx"
                                                              << "tasks_done" << n(1) << "1 task completed";
    QTest::newRow("no count: the key") << "en"
                                       << "tasks_done" << TextValues() << "tasks_done";
    QTest::newRow("count that is no number: the key") << "en"
                                                      << "tasks_done" << n(QStringLiteral("many")) << "tasks_done";
    QTest::newRow("a key of no forms") << "en"
                                       << "no_such_thing" << n(2) << "no_such_thing";
}

void TestTranslations::pluralTexts()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(TextValues, given);
    QFETCH(QString, expected);
    QCOMPARE(velmora::translate(lang, key, given), expected);
}

void TestTranslations::languagesInMenuOrder()
{
    QStringList shown;
    for (const velmora::Language &language : velmora::LANGUAGES()) {
        // Each entry reads as "code=label", e.g. "tr=Türkçe"; the label is decoded as UTF-8
        // because it holds non-ASCII letters.
        shown << QString::fromLatin1(language.code) + QLatin1Char('=') + QString::fromUtf8(language.label);
    }
    QCOMPARE(shown,
             QStringList({QStringLiteral("en=English"), QStringLiteral("tr=Türkçe"), QStringLiteral("fr=Français"),
                          QStringLiteral("es=Español"), QStringLiteral("it=Italiano"), QStringLiteral("ru=Русский")}));
    for (const velmora::Language &language : velmora::LANGUAGES()) {
        QVERIFY(velmora::TRANSLATIONS().contains(QString::fromLatin1(language.code)));
    }
    // Exactly the six menu languages and no other table.
    QCOMPARE(velmora::TRANSLATIONS().size(), 6);
}

void TestTranslations::coverage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("rows");
    // Every language expects all the listed names plus its own plural forms, as keySet builds
    // them.
    QTest::newRow("en") << "en" << ALL_KEY_COUNT;
    QTest::newRow("tr") << "tr" << ALL_KEY_COUNT;
    QTest::newRow("fr") << "fr" << ALL_KEY_COUNT;
    QTest::newRow("es") << "es" << ALL_KEY_COUNT;
    QTest::newRow("it") << "it" << ALL_KEY_COUNT;
    QTest::newRow("ru") << "ru" << ALL_KEY_COUNT;
}

void TestTranslations::coverage()
{
    QFETCH(QString, lang);
    QFETCH(int, rows);
    const auto table = velmora::TRANSLATIONS().value(lang);
    const QSet<QString> expected = keySet(rows, lang);
    const QSet<QString> held = keysOf(table);
    // Checked in two directions, so a failure tells whether a key is extra or missing.
    QCOMPARE(QSet<QString>(held).subtract(expected), QSet<QString>());  // nothing extra
    QCOMPARE(QSet<QString>(expected).subtract(held), QSet<QString>());  // nothing missing
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // A blank or whitespace-only text fails and names its key.
        QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
    }
}

void TestTranslations::translationsKeepPlaceholdersAndColons()
{
    const auto &catalogue = velmora::TRANSLATIONS();
    for (auto language = catalogue.cbegin(); language != catalogue.cend(); ++language) {
        for (auto it = language->cbegin(); it != language->cend(); ++it) {
            const QString where = language.key() + QLatin1Char('/') + it.key();
            // A plural form English lacks is compared with English's "_other" text.
            const QString source = englishSourceOf(it.key());
            // The placeholder sets must be equal, none lost and none added, and a trailing colon
            // in English needs one in the translation and the other way round, as French
            // "Qualité:" keeps English's colon.
            QVERIFY2(placeholdersOf(it.value()) == placeholdersOf(source), qPrintable(where));
            QVERIFY2(source.endsWith(QLatin1Char(':')) == it.value().endsWith(QLatin1Char(':')), qPrintable(where));
        }
    }
}

void TestTranslations::everyLanguageMatchesEnglish_data()
{
    QTest::addColumn<QString>("lang");
    for (const velmora::Language &language : velmora::LANGUAGES()) {
        // English is the yardstick and gets no row; qstrcmp compares the C strings.
        if (qstrcmp(language.code, "en") != 0) {
            QTest::newRow(language.code) << QString::fromLatin1(language.code);
        }
    }
}

// Measured against the English table itself rather than the key list above, so a key added to
// English is caught in any language that still lacks it, and a text left behind after its key
// was dropped from English is caught too.
void TestTranslations::everyLanguageMatchesEnglish()
{
    QFETCH(QString, lang);
    const auto english = velmora::TRANSLATIONS().value(QStringLiteral("en"));
    const auto table = velmora::TRANSLATIONS().value(lang);
    // A plural key counts once, whichever forms its language has.
    const auto base_keys = [](const QHash<QString, QString> &texts) {
        QSet<QString> keys;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            // The stem drops the last underscore part, so "tasks_done_one" becomes "tasks_done";
            // for "sec_general" the stem "sec" is no plural key, and the full key is kept.
            const QString stem = it.key().section(QLatin1Char('_'), 0, -2);
            const bool plural = std::any_of(std::begin(PLURAL_KEYS), std::end(PLURAL_KEYS),
                                            [&stem](const char *key) { return stem == QLatin1String(key); });
            keys.insert(plural ? stem : it.key());
        }
        return keys;
    };
    QStringList missing = QSet<QString>(base_keys(english)).subtract(base_keys(table)).values();
    QStringList extra = QSet<QString>(base_keys(table)).subtract(base_keys(english)).values();
    // A set's values come in no fixed order; sorting keeps the failure message the same from run
    // to run.
    missing.sort();
    extra.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(", "))));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not in English: ") + extra.join(QStringLiteral(", "))));

    QStringList lost;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString &translation = it.value();
        // Only lost placeholders are listed here, all of them at once as "key/{name}"; added ones
        // are caught by translationsKeepPlaceholdersAndColons.
        for (const QString &placeholder : placeholdersOf(englishSourceOf(it.key()))) {
            if (!translation.contains(placeholder)) {
                lost << it.key() + QLatin1Char('/') + placeholder;
            }
        }
    }
    lost.sort();
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("placeholders lost: ") + lost.join(QStringLiteral(", "))));
}

void TestTranslations::tellingRows_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The order of the codes must match the order of the six texts in each row below.
    const QStringList codes = {QStringLiteral("en"), QStringLiteral("tr"), QStringLiteral("fr"),
                               QStringLiteral("es"), QStringLiteral("it"), QStringLiteral("ru")};
    const QList<QPair<QString, QStringList>> rows = {
        {QStringLiteral("window_title"),
         {QStringLiteral("Velmora"), QStringLiteral("Velmora"), QStringLiteral("Velmora"), QStringLiteral("Velmora"),
          QStringLiteral("Velmora"), QStringLiteral("Velmora")}},
        {QStringLiteral("done"),
         {QStringLiteral("Done"), QStringLiteral("Tamamlandı"), QStringLiteral("Terminé"), QStringLiteral("Listo"),
          QStringLiteral("Fatto"), QStringLiteral("Готово")}},
        {QStringLiteral("failed"),
         {QStringLiteral("Failed"), QStringLiteral("Başarısız"), QStringLiteral("Échoué"), QStringLiteral("Fallido"),
          QStringLiteral("Fallito"), QStringLiteral("Ошибка")}},
        {QStringLiteral("cancelled"),
         {QStringLiteral("Cancelled"), QStringLiteral("İptal Edildi"), QStringLiteral("Annulé"),
          QStringLiteral("Cancelado"), QStringLiteral("Annullato"), QStringLiteral("Отменено")}},
        {QStringLiteral("files_ready"),
         {QStringLiteral("{n} file(s) ready"), QStringLiteral("{n} dosya hazır"),
          QStringLiteral("{n} fichier(s) prêt(s)"), QStringLiteral("{n} archivo(s) listo(s)"),
          QStringLiteral("{n} file pronti"), QStringLiteral("{n} файл(ов) готово")}},
        {QStringLiteral("menu_theme"),
         {QStringLiteral("Theme"), QStringLiteral("Tema"), QStringLiteral("Thème"), QStringLiteral("Tema"),
          QStringLiteral("Tema"), QStringLiteral("Тема")}},
        {QStringLiteral("menu_language"),
         {QStringLiteral("Language"), QStringLiteral("Dil"), QStringLiteral("Langue"), QStringLiteral("Idioma"),
          QStringLiteral("Lingua"), QStringLiteral("Язык")}},
    };
    for (const auto &row : rows) {
        for (int i = 0; i < codes.size(); ++i) {
            // Each row is named "key/code", such as "done/fr", so a failure points at one text.
            QTest::addRow("%s/%s", qPrintable(row.first), qPrintable(codes.at(i)))
                << codes.at(i) << row.first << row.second.at(i);
        }
    }
}

void TestTranslations::tellingRows()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The table itself, not the lookup: a fallback to English must not pass for a translation.
    QCOMPARE(velmora::TRANSLATIONS().value(lang).value(key), expected);
}

// The system locale is read once per process, so the whole test runs under a Turkish one;
// Qt takes the language from the variable even when the C library lacks that locale.
void TestTranslations::initMain()
{
    // LC_ALL overrides LANG and the other locale variables, so the result does not depend on the
    // machine's own settings.
    qputenv("LC_ALL", "tr_TR.UTF-8");
}

VELMORA_TEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
