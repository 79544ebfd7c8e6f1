/*
 * Parses a conversion's text options into values: a background colour, an icon side and a
 * width-by-height size. Malformed text never throws: the colour falls back to white and the other
 * two give nothing.
 */
#include "engine/picture/pictureoptions.h"

namespace velmora {

namespace {

// Reads the two hex digits at position as one byte, ignoring case: "aF" gives 10 x 16 + 15 = 175.
// Any non-hex character gives nothing.
std::optional<int> hex_pair(const QString &text, int position)
{
    int value = 0;
    for (const QChar digit : text.mid(position, 2)) {
        const int nibble = QStringLiteral("0123456789abcdef").indexOf(digit.toLower());
        if (nibble < 0) {
            return std::nullopt;
        }
        value = value * 16 + nibble;
    }
    return value;
}

std::optional<int> whole_number(const QString &text)
{
    bool ok = false;
    // toInt accepts a sign, so "-5" gives -5. Surrounding spaces are trimmed first, and an empty
    // text is rejected.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

RgbColor parse_bg_color(const ConversionOptions &options)
{
    // A default RgbColor is white (255, 255, 255), the result for every rejected text.
    const RgbColor white;
    if (!options.bg_color || !options.bg_color->startsWith(QLatin1Char('#'))) {
        return white;
    }
    QString digits = *options.bg_color;
    // Strips every leading '#', so "##ff8000" reads as ff8000.
    while (digits.startsWith(QLatin1Char('#'))) {
        digits.remove(0, 1);
    }
    // Exactly six digits are required, so a short form such as "#fff" gives white.
    if (digits.size() != 6) {
        return white;
    }
    const std::optional<int> red = hex_pair(digits, 0);
    const std::optional<int> green = hex_pair(digits, 2);
    const std::optional<int> blue = hex_pair(digits, 4);
    if (!red || !green || !blue) {
        return white;
    }
    return {*red, *green, *blue};
}

std::optional<int> parse_ico_size(const ConversionOptions &options)
{
    // Only the part before the first 'x' counts: "48x16" gives 48, and "x48" leaves an empty part
    // that toInt rejects.
    if (!options.ico_size || *options.ico_size == QLatin1String("Auto")
        || !options.ico_size->contains(QLatin1Char('x'))) {
        return std::nullopt;
    }
    return whole_number(options.ico_size->section(QLatin1Char('x'), 0, 0));
}

std::optional<QSize> parse_resolution(const QString &text)
{
    // "1280x720" gives 1280 and 720, but "1280x720x3" fails because "720x3" is no number. "0x0"
    // passes here as QSize(0, 0).
    const int separator = text.indexOf(QLatin1Char('x'));
    if (separator < 0) {
        return std::nullopt;
    }
    const std::optional<int> width = whole_number(text.left(separator));
    const std::optional<int> height = whole_number(text.mid(separator + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return QSize(*width, *height);
}

}  // namespace velmora
