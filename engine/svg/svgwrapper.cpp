/*
 * Builds the SVG text around a PNG by writing the given size and the PNG's base64 data URL into a
 * fixed template: 640 and 480 give width="640" height="480".
 */
#include "engine/svg/svgwrapper.h"

namespace velmora {

QByteArray svg_wrapper_text(int width_px, int height_px, const QByteArray &png_bytes)
{
    QByteArray text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    text.append(QByteArray::number(width_px));
    text.append("\" height=\"");
    text.append(QByteArray::number(height_px));
    text.append("\">\n    <image width=\"100%\" height=\"100%\" href=\"data:image/png;base64,");
    text.append(png_bytes.toBase64());
    text.append("\"/>\n</svg>");
    return text;
}

}  // namespace velmora
