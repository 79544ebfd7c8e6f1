#pragma once

#include "engine/av/mediaprobe.h"
#include "translations/translations.h"

#include <QColor>
#include <QWidget>

namespace velmora {

namespace fluent {
class CaptionLabel;
struct ColorTokens;
}  // namespace fluent

// The options dialog's "Media Info" block: codec and resolution, and the frame rate when one
// is known. Shows "…" for both until the probe's answer is handed to show_info(). Drawn as one
// card in the theme's colours, its title readable in both themes; it follows theme changes.
class OptionsMediaInfo final : public QWidget
{
    Q_OBJECT

public:
    OptionsMediaInfo(const Translator &t, QWidget *parent);

    // with_frame_rate: false for pictures, whose frame rate means nothing to the user.
    void show_info(const MediaInfo &info, bool with_frame_rate);

    // The colours the block is drawn with in a theme: the card's fill, and its title's colour,
    // the theme's accent text where that reads well on the fill, else the body text colour.
    static QColor fill(const fluent::ColorTokens &tokens);
    static QColor title_colour(const fluent::ColorTokens &tokens);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _apply_theme();

    Translator _t;
    fluent::CaptionLabel *_lbl_title;
    fluent::CaptionLabel *_lbl_codec;
    fluent::CaptionLabel *_lbl_res;
    fluent::CaptionLabel *_lbl_fps;
};

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it,
// from 1 (the same) to 21 (black on white). A translucent foreground counts as blended onto
// the background.
double contrast_ratio(const QColor &foreground, const QColor &background);

// The contrast a text needs to be read easily (WCAG's level AA for body text).
constexpr double READABLE_CONTRAST = 4.5;

}  // namespace velmora
