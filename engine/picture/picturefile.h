#pragma once

#include "engine/picture/picturesignature.h"

#include <Magick++.h>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace velmora {

// One picture file, read into memory and recognised by its signature. The image library only
// ever decodes these bytes with the coder the signature names, never the file by its name,
// so neither the file's content nor characters of its path ("[0]", "x:", "%d") choose what
// is read. Every picture and frame comes out as a viewer shows it: an orientation the file
// stores (EXIF, TIFF) is applied to the pixels and then reset. Every failure throws
// (PictureError or a Magick::Exception).
class PictureFile final
{
public:
    explicit PictureFile(const QString &path);

    // The same for a file already read into memory.
    static PictureFile from_bytes(QByteArray bytes);

    PictureCoder coder() const { return _coder; }

    // Lets a JPEG decode at a reduced scale no smaller than this box (much faster for photos
    // that are shrunk right after). Never makes the picture larger than it is stored: a box
    // bigger than the picture is bounded by the picture's own size.
    void set_decode_size_hint(int width_px, int height_px);

    // The picture: the first frame as shown; for an icon its largest entry.
    Magick::Image picture() const;

    // A frame of an animation as it is shown (coalesced), counted from 0; the first frame when
    // the index is past the end.
    Magick::Image shown_frame(int index) const;

    // Every frame as stored, offsets kept, for writing the file again in its own format.
    std::vector<Magick::Image> frames() const;

private:
    PictureFile() = default;

    enum class FrameRange { FirstOnly, All };

    void _take(QByteArray bytes);
    std::vector<Magick::Image> decode(FrameRange range) const;
    QSize stored_size() const;

    QByteArray _bytes;
    PictureCoder _coder = PictureCoder::Png;
    QSize _size_hint;  // invalid: decode at full size
};

// Pixels drawn in memory handed to the image library as they are, 8 bits a channel with
// straight alpha, as a PNG of them would be read: no encoding and decoding on the way. The
// caller has checked the size against the picture limits. Throws PictureError when the
// memory for a copy is lacking.
Magick::Image picture_of_pixels(const QImage &pixels);

}  // namespace velmora
