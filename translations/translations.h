#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace velmora {

// Named values for placeholders: {{"n", 3}, {"path", path}}.
using TextValues = QList<QPair<QString, QVariant>>;

// The window's translation function (_t), handed to every row, dialog and page: a key and
// named values give the text in the window's language of the moment.
using Translator = std::function<QString(const QString &key, const TextValues &values)>;

struct Language
{
    const char *code;  // "en"
    const char *label;  // the language menu's label, the same whatever the current language
};

// The six languages in the order of the language menu.
const std::array<Language, 6> &LANGUAGES();

// The catalogue: language code -> key -> text. Read-only, built on first use.
const QHash<QString, QHash<QString, QString>> &TRANSLATIONS();

// Looks a key up in the given language, falling back to English and then to the key itself.
// With values, every {name} placeholder is replaced; without, the text comes back untouched.
// A key held by no table but as plural forms ("tasks_failed_one", "tasks_failed_other"...)
// takes the form of the whole count given as "n": the language's form for it, else the
// language's "_other", else English's form.
QString translate(const QString &lang, const QString &key, const TextValues &values = {});

// The grammatical number of a count, as the catalogue's plural keys are suffixed.
enum class PluralForm { One, Few, Many, Other };

// The form a whole count takes in a language. English, Turkish, Spanish and Italian: one for
// 1, other for the rest; French: one for 0 and 1; Russian: one for 1, 21, 31... but not 11,
// few for 2-4, 22-24... but not 12-14, many for the rest. A code of no language counts as English.
PluralForm plural_form(const QString &lang, qint64 count);

// The forms the language's plural keys have, in the enum's order.
QList<PluralForm> plural_forms(const QString &lang);

// "_one", "_few", "_many" or "_other".
QString plural_suffix(PluralForm form);

// The language to start with: a non-empty stored code as it is, otherwise the system locale's
// language when it is one of the six, otherwise "en". Pure, for tests.
QString language_for(const QString &stored_lang, const QString &locale_name);

// Reads the store and the system locale. A language derived from the locale is not stored.
QString load_lang();

}  // namespace velmora
