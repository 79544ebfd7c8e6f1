#pragma once

#include "engine/svg/fontmap.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

// The fonts one SVG render registered, and what could not be found.
struct SvgFontLoad
{
    QList<int> font_ids;  // application font ids; the caller removes each after rendering
    QStringList warnings;
};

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

// Registers with QFontDatabase the installed files of every family the SVG file names. The
// font map is built only when the file names at least one family. Safe on worker threads.
SvgFontLoad load_svg_fonts_into_qt(const QString &svg_path,
                                   const FontMapSource &font_map_source = get_windows_font_map);

// Removes the application fonts of one render.
void remove_svg_fonts(const QList<int> &font_ids);

}  // namespace velmora
