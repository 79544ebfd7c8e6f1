#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QFontMetricsF;

namespace velmora {

// A small picture of a join's watermark as the join draws it: a frame of the join's fallback
// size (1280 × 720) scaled down to PREVIEW_HEIGHT and centred, the text in white in its lower
// right corner, 20 frame pixels from the right and bottom edges, in the chosen family, size
// and opacity.
class WatermarkPreview final : public QWidget
{
    Q_OBJECT

public:
    // The frame the preview stands for, and the text's distance from its edges, in its pixels.
    static constexpr int FRAME_WIDTH = 1280;
    static constexpr int FRAME_HEIGHT = 720;
    static constexpr int MARGIN = 20;
    static constexpr int PREVIEW_HEIGHT = 180;

    explicit WatermarkPreview(QWidget *parent);

    // size: the font's pixel size in the frame.
    void set_watermark(const QString &text, const QString &family, int size, double opacity);

    // Where the text starts (its baseline's left end) so that its drawn ink, a last glyph
    // reaching past its advance included, ends margin before the frame's right edge and margin
    // above its bottom, as FFmpeg places it ("x=w-tw-20:y=h-th-20" measures the glyphs' ink).
    static QPointF text_origin(const QFontMetricsF &metrics, const QString &text, const QSizeF &frame, qreal margin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the frame is drawn: the middle of the widget, in the frame's proportions.
    QRectF frame_rect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QString _family;
    int _size = 0;
    double _opacity = 1.0;
};

}  // namespace velmora
