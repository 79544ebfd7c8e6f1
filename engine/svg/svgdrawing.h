#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct _RsvgHandle;

namespace velmora {

// One SVG drawing parsed by librsvg, for conversions and previews alike. The drawing reads
// other files (images, style sheets, referenced elements) only from its own folder and the
// folders below it: librsvg's rule for a drawing with a base file, which resolves through
// links before it compares. data: URLs are always read; nothing is ever fetched from a
// network. One object belongs to one thread at a time.
class SvgDrawing final
{
public:
    // Parses the bytes of the drawing stored at path (which only names the base folder; the
    // file is not read again). Throws PictureError "The SVG file could not be read." when
    // the bytes are no SVG drawing.
    SvgDrawing(const QString &path, const QByteArray &bytes);
    ~SvgDrawing();
    SvgDrawing(const SvgDrawing &) = delete;
    SvgDrawing &operator=(const SvgDrawing &) = delete;

    // The size the drawing asks for, in pixels at 96 per inch: its width and height, else its
    // viewBox's; empty when it names none. Rounded to whole pixels, at most a billion a side.
    QSize natural_size() const;

    // The whole drawing fitted into a transparent picture of size_px (its viewBox kept in
    // proportion as its preserveAspectRatio says), in Format_ARGB32_Premultiplied, noted at
    // 96 dots per inch. A null image when the picture cannot be allocated. The caller checks
    // size_px against the picture limits first. When librsvg gives up partway (a reference
    // loop, a drawing past its limits on elements), problem receives its reason and the
    // picture holds what was drawn until then.
    QImage render(QSize size_px, QString *problem = nullptr) const;

private:
    _RsvgHandle *_handle = nullptr;  // owned
};

}  // namespace velmora
