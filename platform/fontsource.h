#pragma once

#include <QList>
#include <QString>

// The installed fonts as the operating system lists them, for the engine's font map.
namespace velmora::platform {

// One installed font. On Windows a value of the Fonts registry key: its name is the display
// name ("Arial Bold (TrueType)"), its data a bare file name or a full path. On Linux a font
// that fontconfig knows: its full name ("DejaVu Sans Bold") and the full path of its file.
struct InstalledFont
{
    QString display_name;
    QString file;
};

// Everything the font map is built from.
struct FontSourceTable
{
    // False when the installed-font list cannot be read on this system at all (on Windows:
    // neither Fonts key could be opened).
    bool available = false;
    // Machine-wide fonts first, then the user's own, each group in the system's order.
    QList<InstalledFont> fonts;
    // A bare file name is looked for here first...
    QString system_font_folder;
    // ...then here; loose .ttf/.otf files in this folder are fonts too.
    QString user_font_folder;
};

// The font file one listed font names: a full path as it is, a bare file name in the system
// font folder, else in the user's. Only a regular file counts, so an empty value, which names
// the folder itself, or a folder of that name, gives none. Empty when there is no such file.
QString font_value_path(const QString &data, const FontSourceTable &table);

// Reads the installed fonts afresh on every call; safe to call from any thread.
FontSourceTable installed_font_table();

// The font file to draw with when no wanted family is installed: Arial's file on Windows,
// the font fontconfig picks for "Arial" on Linux (Liberation Sans when installed). Empty when
// there is none.
QString fallback_font_file();

}  // namespace velmora::platform
