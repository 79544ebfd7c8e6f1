#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

class QIODevice;

namespace velmora {

// A picture made for a row, and whether the same request could later give another answer
// (a frame grab that timed out or found no FFmpeg); only lasting answers may be cached.
struct PreviewOutcome
{
    QImage picture;  // null: the file has no picture
    bool lasting = true;
};

// The picture of one file by its extension (lower case, with its dot). render_size is the box
// the picture is fitted into keeping its proportions: raster pictures and video frames are
// only ever shrunk, drawings are drawn to fit it. An invalid or empty box keeps the natural
// size. Pictures come out as a viewer shows them (EXIF orientation applied). Only regular
// files are looked at, and a bounded part of each (256 MiB of a picture, 64 MiB of a
// drawing): a FIFO, a device or a larger file has no picture. Any thread; a frame grab
// blocks it for at most frame_grab_timeout_ms.
PreviewOutcome make_preview_outcome(const QString &path, const QString &ext, QSize render_size,
                                    int frame_grab_timeout_ms, const std::atomic<bool> *cancelled = nullptr);

// A raster picture from a device in the given Qt image format ("png", "jpeg", ...), decoded
// straight at the reduced size and turned upright by its orientation; null when its header
// declares more than the picture limits or it does not decode. No other format is tried.
QImage decode_preview(QIODevice &device, const QByteArray &format, QSize render_size);

// An SVG drawing; a damaged or empty one gives a transparent picture, one that would load an
// image from outside its own folder gives none.
QImage render_svg_preview(const QString &path, QSize render_size);

}  // namespace velmora
