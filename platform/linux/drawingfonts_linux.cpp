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
// one goes when the last thread that drew with it lets go. A fresh configuration loads every
// installed font's cache entry, tens of milliseconds: it is made outside the lock, so the
// threads that need no new font keep drawing meanwhile.
std::mutex fonts_mutex;
QStringList added_files;  // guarded by fonts_mutex
FcConfig *drawing_config = nullptr;  // guarded; one reference held here
quint64 config_generation = 0;  // guarded; counts the configurations made
thread_local quint64 thread_generation = 0;  // the configuration this thread's text uses

// The installed fonts and the given files; null when fontconfig cannot be set up.
FcConfig *config_with(const QStringList &font_files)
{
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (config != nullptr) {
        for (const QString &file : font_files) {
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(QFile::encodeName(file).constData()));
        }
    }
    return config;
}

QStringList missing_from(const QStringList &added, const QStringList &font_files)
{
    QStringList missing;
    for (const QString &file : font_files) {
        if (!added.contains(file) && !missing.contains(file)) {
            missing.append(file);
        }
    }
    return missing;
}

}  // namespace

void use_fonts_in_drawings(const QStringList &font_files)
{
    FcConfig *config = nullptr;
    {
        std::unique_lock<std::mutex> lock(fonts_mutex);
        QStringList missing = missing_from(added_files, font_files);
        while (!missing.isEmpty()) {
            const QStringList wanted = added_files + missing;
            const quint64 seen = config_generation;
            lock.unlock();
            FcConfig *fresh = config_with(wanted);
            lock.lock();
            if (config_generation != seen) {
                // Another thread put in its own configuration meanwhile, perhaps with these
                // files too: start again from it.
                if (fresh != nullptr) {
                    FcConfigDestroy(fresh);
                }
                missing = missing_from(added_files, font_files);
                continue;
            }
            // A file that fontconfig could not take is not tried again.
            added_files = wanted;
            if (fresh != nullptr) {
                if (drawing_config != nullptr) {
                    FcConfigDestroy(drawing_config);
                }
                drawing_config = fresh;
                ++config_generation;
            }
            break;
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
