#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// Qt's SVG renderer draws <image> elements from any local file the href names, so a
// downloaded drawing could copy a private picture into a file the user then shares. Only the
// SVG's own folder and the folders below it may be read; data: images are always fine.
// Gives the first href that would load a file from elsewhere, or nothing. svg_path is the
// path the renderer is given: relative hrefs are resolved against its folder, as Qt does.
std::optional<QString> outside_svg_reference(const QString &svg_path, const QByteArray &svg_bytes);

}  // namespace velmora
