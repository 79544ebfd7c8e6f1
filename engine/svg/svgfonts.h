#pragma once

#include "engine/svg/fontmap.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

using FontMapSource = std::function<FontMap()>;

// The installed files of the families one SVG text names, and what could not be found.
struct SvgFontFiles
{
    QStringList files;  // by family in ascending order; a file twice when two families find it
    QStringList warnings;
};

// The font families an SVG text names in font-family attributes and style properties,
// without generic families, each once, in ascending order of their text.
QStringList svg_font_families(const QString &svg_text);

// The installed files of every family the SVG text names, found in the font map, which is
// built only when the text names at least one family. Any thread.
SvgFontFiles find_svg_font_files(const QString &svg_text, const FontMapSource &font_map_source = get_windows_font_map);

// Makes the installed files of every family the SVG text names usable by the text of the
// drawings this thread renders (librsvg's), for the rest of the process. Any thread.
void use_svg_fonts_in_drawings(const QString &svg_text);

}  // namespace velmora
