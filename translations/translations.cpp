/*
 * Turns a language code and a key into display text. It looks in that language's table first, then
 * in English, then among the plural forms picked from the count n, and finally falls back to the
 * key itself. It then fills any {name} placeholders from the given values. Plural rules cover
 * Russian, French and a one/other default. The language is chosen from the stored setting or, if
 * none is stored, from the system locale.
 */
#include "translations/translations.h"

#include "translations/catalogue.h"
#include "settingsstore/settingsstore.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

// Languages offered to the user as code/display-name pairs. language_for accepts a locale prefix
// only if it matches one of these codes.
const std::array<Language, 6> &LANGUAGES()
{
    static constexpr std::array<Language, 6> languages = {{
        {"en", "English"},
        {"tr", "Türkçe"},
        {"fr", "Français"},
        {"es", "Español"},
        {"it", "Italiano"},
        {"ru", "Русский"},
    }};
    return languages;
}

// Maps each language code to its table, built once on the first call. translate relies on the "en"
// entry being present as the final fallback.
const QHash<QString, QHash<QString, QString>> &TRANSLATIONS()
{
    static const QHash<QString, QHash<QString, QString>> catalogue = {
        {QStringLiteral("en"), catalogue::english()}, {QStringLiteral("tr"), catalogue::turkish()},
        {QStringLiteral("fr"), catalogue::french()},  {QStringLiteral("es"), catalogue::spanish()},
        {QStringLiteral("it"), catalogue::italian()}, {QStringLiteral("ru"), catalogue::russian()},
    };
    return catalogue;
}

namespace {

// One pass over the text, so a value that itself holds "{name}" is never filled again.
QString fill_placeholders(const QString &text, const TextValues &values)
{
    // The result grows from unchanged stretches of text plus substituted values. Reserving the
    // input size avoids most reallocations when values are short.
    QString result;
    result.reserve(text.size());
    int from = 0;
    while (from < text.size()) {
        const int open = text.indexOf(QLatin1Char('{'), from);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            break;
        }
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        const auto value =
            std::find_if(values.cbegin(), values.cend(), [&name](const auto &pair) { return pair.first == name; });
        // Example: "x {n} y" with n=3: open=2, close=4, "x " is appended, then "3", and from
        // becomes 5. The next search finds no '{', so " y" is copied, giving "x 3 y".
        result += QStringView(text).mid(from, open - from);
        if (value != values.cend()) {
            result += value->second.toString();
            from = close + 1;
        } else {
            // Unknown name: only the '{' is copied, and scanning resumes just after it. The rest
            // of "{name}" is therefore copied as plain text, and a later '{' inside it can still
            // be matched.
            result += QLatin1Char('{');
            from = open + 1;
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

// The plural form of key for the count "n" among the values; empty when there is no whole
// count or no form of the key.
QString plural_text(const QString &lang, const QHash<QString, QString> &table, const QHash<QString, QString> &english,
                    const QString &key, const TextValues &values)
{
    const auto count =
        std::find_if(values.cbegin(), values.cend(), [](const auto &pair) { return pair.first == QLatin1String("n"); });
    bool whole = false;
    // A missing n, or a value that is not a whole number, leaves whole false. The function then
    // returns a null string, and translate falls back to the key itself.
    const qint64 n = count == values.cend() ? 0 : count->second.toLongLong(&whole);
    if (!whole) {
        return {};
    }
    const QString other = key + plural_suffix(PluralForm::Other);
    const QString form = key + plural_suffix(plural_form(lang, n));
    // Tries the exact form for this language first, then _other in the same table. Example:
    // Russian n=22 is Few, so key_few is tried, then key_other.
    for (const QString &candidate : {form, other}) {
        if (const auto found = table.constFind(candidate); found != table.cend()) {
            return *found;
        }
    }
    // The last resort is the English form for n (key_one when n is 1, key_other otherwise), and if
    // that is absent, English key_other. If none of these exist, the result is a null string.
    return english.value(key + plural_suffix(plural_form(QStringLiteral("en"), n)), english.value(other));
}

}  // namespace

QString translate(const QString &lang, const QString &key, const TextValues &values)
{
    const auto &catalogue = TRANSLATIONS();
    const auto &english = catalogue.value(QStringLiteral("en"));
    const auto language = catalogue.constFind(lang);
    const auto &table = language != catalogue.cend() ? *language : english;

    // If the key is absent from both the chosen table and English, value returns a null string.
    // That null string is the signal the next two checks test for. An unknown lang code uses the
    // English table.
    QString text = table.value(key, english.value(key));
    // Counted messages exist only as suffixed keys, so the bare key misses here and is resolved
    // through the count.
    if (text.isNull()) {
        text = plural_text(lang, table, english, key, values);
    }
    if (text.isNull()) {
        text = key;
    }
    // Without values the text is returned as is, so braces meant for other uses, such as the
    // rename tags, stay intact.
    return values.isEmpty() ? text : fill_placeholders(text, values);
}

PluralForm plural_form(const QString &lang, qint64 count)
{
    // The sign is ignored, so -1 picks the same form as 1.
    const qint64 n = count < 0 ? -count : count;
    if (lang == QLatin1String("ru")) {
        const qint64 last = n % 10;
        const qint64 last_two = n % 100;
        // Russian: 21 → One. 11 → Many, because its last two digits are 11. 22 → Few. 12 to 14 →
        // Many. 25 → Many.
        if (last == 1 && last_two != 11) {
            return PluralForm::One;
        }
        if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) {
            return PluralForm::Few;
        }
        return PluralForm::Many;
    }
    if (lang == QLatin1String("fr")) {
        // French treats both 0 and 1 as singular.
        return n <= 1 ? PluralForm::One : PluralForm::Other;
    }
    // Every other language, English included, uses One only for exactly 1.
    return n == 1 ? PluralForm::One : PluralForm::Other;
}

// Lists the forms a language's catalogue is expected to supply. Russian uses three forms and has
// no Other, while the other languages use One and Other.
QList<PluralForm> plural_forms(const QString &lang)
{
    if (lang == QLatin1String("ru")) {
        return {PluralForm::One, PluralForm::Few, PluralForm::Many};
    }
    return {PluralForm::One, PluralForm::Other};
}

QString plural_suffix(PluralForm form)
{
    switch (form) {
    case PluralForm::One:
        return QStringLiteral("_one");
    case PluralForm::Few:
        return QStringLiteral("_few");
    case PluralForm::Many:
        return QStringLiteral("_many");
    case PluralForm::Other:
        // Other leaves the switch, as does any value outside the listed enumerators, so both get
        // "_other".
        break;
    }
    return QStringLiteral("_other");
}

QString language_for(const QString &stored_lang, const QString &locale_name)
{
    // A stored choice wins even if it is not one of LANGUAGES; translate then falls back to
    // English for it.
    if (!stored_lang.isEmpty()) {
        return stored_lang;
    }
    // Uses the first two characters of a locale name such as "tr_TR", giving "tr". An unlisted
    // locale such as "de_DE" gives "en".
    const QString prefix = locale_name.left(2);
    for (const Language &language : LANGUAGES()) {
        if (prefix == QLatin1String(language.code)) {
            return prefix;
        }
    }
    return QStringLiteral("en");
}

QString load_lang()
{
    // The stored language setting takes priority, and the system locale is consulted only when
    // that setting is empty.
    return language_for(SettingsStore::text(SettingKey::Lang), QLocale::system().name());
}

}  // namespace velmora
