#include "translations/translations.h"

#include "translations/catalogue.h"
#include "settingsstore/settingsstore.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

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
        result += QStringView(text).mid(from, open - from);
        if (value != values.cend()) {
            result += value->second.toString();
            from = close + 1;
        } else {
            result += QLatin1Char('{');
            from = open + 1;
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

}  // namespace

QString translate(const QString &lang, const QString &key, const TextValues &values)
{
    const auto &catalogue = TRANSLATIONS();
    const auto &english = catalogue.value(QStringLiteral("en"));
    const auto language = catalogue.constFind(lang);
    const auto &table = language != catalogue.cend() ? *language : english;

    const QString text = table.value(key, english.value(key, key));
    return values.isEmpty() ? text : fill_placeholders(text, values);
}

QString language_for(const QString &stored_lang, const QString &locale_name)
{
    if (!stored_lang.isEmpty()) {
        return stored_lang;
    }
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
    return language_for(SettingsStore::text(SettingKey::Lang), QLocale::system().name());
}

}  // namespace velmora
