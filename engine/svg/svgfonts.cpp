/*
 * Finds the installed font files an SVG text asks for and registers them with the drawing
 * renderer. svg_font_families scans the raw text with a regular expression, splits each value on
 * commas, strips quotes and drops generic names. find_svg_font_files then looks each family up in
 * a font map, built only when a family is left, and collects files and warnings.
 * use_svg_fonts_in_drawings passes the files to the platform layer and drops the warnings.
 */
#include "engine/svg/svgfonts.h"

#include "platform/drawingfonts.h"

#include <QRegularExpression>

#include <set>

namespace velmora {

namespace {

// Compared case-insensitively, so "Serif" and "SANS-SERIF" are dropped too; CSS keywords such as
// inherit are listed because they can stand where a family name would.
bool is_generic_family(const QString &family)
{
    static const QStringList generic = {
        QStringLiteral("serif"),        QStringLiteral("sans-serif"), QStringLiteral("monospace"),
        QStringLiteral("cursive"),      QStringLiteral("fantasy"),    QStringLiteral("system-ui"),
        QStringLiteral("ui-monospace"), QStringLiteral("inherit"),    QStringLiteral("initial"),
        QStringLiteral("unset"),        QStringLiteral("none"),       QStringLiteral("normal"),
    };
    return generic.contains(family, Qt::CaseInsensitive);
}

// Strips every quote at either end, of either kind and in any mix: 'Open Sans" gives Open Sans.
// Quotes inside the name stay.
QString without_quotes_around(const QString &piece)
{
    int start = 0;
    int end = piece.size();
    const auto isQuote = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); };
    while (start < end && isQuote(piece.at(start))) {
        ++start;
    }
    while (end > start && isQuote(piece.at(end - 1))) {
        --end;
    }
    return piece.mid(start, end - start);
}

}  // namespace

QStringList svg_font_families(const QString &svg_text)
{
    // The value stops at any quote, so a quoted name inside a quoted list ends the list there.
    static const QRegularExpression font_family(QStringLiteral("font-family\\s*[:=]\\s*[\"']?([^\"''<>;{}\\n]+)[\"']?"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    // The std::set removes duplicates and gives the ascending order the header promises; it
    // compares case-sensitively, so "Arial" and "arial" are both kept.
    std::set<QString> families;
    QRegularExpressionMatchIterator matches = font_family.globalMatch(svg_text);
    while (matches.hasNext()) {
        const QString value = matches.next().captured(1);
        const QStringList pieces = value.split(QLatin1Char(','));
        for (const QString &piece : pieces) {
            const QString family = without_quotes_around(piece.trimmed()).trimmed();
            if (!family.isEmpty() && !is_generic_family(family)) {
                families.insert(family);
            }
        }
    }
    return QStringList(families.begin(), families.end());
}

SvgFontFiles find_svg_font_files(const QString &svg_text, const FontMapSource &font_map_source)
{
    SvgFontFiles found;
    const QStringList families = svg_font_families(svg_text);
    if (families.isEmpty()) {
        return found;
    }
    const FontMap font_map = font_map_source();
    // An empty map is taken to mean the font registry could not be read, so no family is looked
    // up.
    if (font_map.isEmpty()) {
        found.warnings.append(QStringLiteral("[WARN] Cannot read Windows font registry."));
        return found;
    }
    for (const QString &family : families) {
        const QStringList files = find_font_files(family, font_map);
        if (files.isEmpty()) {
            found.warnings.append(
                QStringLiteral("[WARN] Font '") + family
                + QStringLiteral("' not found in Windows Fonts \u2014 it may not be installed on this system."));
            continue;
        }
        found.files += files;
    }
    return found;
}

void use_svg_fonts_in_drawings(const QString &svg_text)
{
    platform::use_fonts_in_drawings(find_svg_font_files(svg_text).files);
}

}  // namespace velmora
