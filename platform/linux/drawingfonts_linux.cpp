#include "platform/drawingfonts.h"

#include <QFile>

#include <fontconfig/fontconfig.h>
// GLib's headers use "signals" as a name, which Qt's keyword macro would turn into "public".
#pragma push_macro("signals")
#undef signals
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#pragma pop_macro("signals")

#include <mutex>

namespace velmora::platform {

namespace {

// A configuration is never changed once threads draw with it: every new font gives a fresh
// one holding all fonts added so far, which each thread takes up at its next call. The old
// one goes when the last thread that drew with it lets go.
std::mutex fonts_mutex;
QStringList added_files;  // guarded by fonts_mutex
FcConfig *drawing_config = nullptr;  // guarded; one reference held here
quint64 config_generation = 0;  // guarded; counts the configurations made
thread_local quint64 thread_generation = 0;  // the configuration this thread's text uses

}  // namespace

void use_fonts_in_drawings(const QStringList &font_files)
{
    FcConfig *config = nullptr;
    {
        const std::lock_guard<std::mutex> lock(fonts_mutex);
        bool changed = false;
        for (const QString &file : font_files) {
            if (!added_files.contains(file)) {
                added_files.append(file);
                changed = true;
            }
        }
        if (changed) {
            FcConfig *fresh = FcInitLoadConfigAndFonts();
            if (fresh != nullptr) {
                for (const QString &file : qAsConst(added_files)) {
                    FcConfigAppFontAddFile(fresh,
                                           reinterpret_cast<const FcChar8 *>(QFile::encodeName(file).constData()));
                }
                if (drawing_config != nullptr) {
                    FcConfigDestroy(drawing_config);
                }
                drawing_config = fresh;
                ++config_generation;
            }
        }
        if (drawing_config == nullptr || thread_generation == config_generation) {
            return;
        }
        config = FcConfigReference(drawing_config);
        thread_generation = config_generation;
    }
    // Pango keeps one font map a thread, the one librsvg lays text out with.
    PangoFontMap *font_map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(font_map)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map), config);
    }
    FcConfigDestroy(config);
}

}  // namespace velmora::platform
