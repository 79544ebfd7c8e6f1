#include "platform/drawingfonts.h"

#include "platform/windows/core/fontcore.h"

#include <mutex>

namespace velmora::platform {

namespace {

std::mutex fonts_mutex;
QStringList added_files;  // guarded by fonts_mutex

}  // namespace

void use_fonts_in_drawings(const QStringList &font_files)
{
    const std::lock_guard<std::mutex> lock(fonts_mutex);
    for (const QString &file : font_files) {
        if (added_files.contains(file)) {
            continue;
        }
        added_files.append(file);
        // Private: seen by this process only, and gone with it.
        wincore::add_private_font(file.toStdWString());
    }
}

}  // namespace velmora::platform
