/*
 * Draws the options dialog's media-info card and works out the colours it uses. The constructor
 * builds a title, plus codec and resolution labels that show a placeholder until show_info() fills
 * them from the probe's answer. A frame-rate label stays hidden unless a known rate is to be
 * shown. Each theme change reruns _apply_theme(), which picks the title colour through
 * contrast_ratio(). paintEvent() draws the card face with fill() and the current tokens.
 */
#include "rows/optionsmediainfo.h"

#include "fluent/captionlabel.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Shown for codec and resolution while the probe has not answered yet.
const QString PROBING = QStringLiteral("…");

double linear(double channel)
{
    // The sRGB transfer curve turns a channel in [0, 1] into linear light; 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relative_luminance(const QColor &colour)
{
    // Weights the linear channels so that white gives 1.0 and black gives 0.0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor blended(const QColor &top, const QColor &bottom)
{
    // Composites top over bottom as if bottom were opaque; the result has no alpha. Black at alpha
    // 0.5 over white gives 0.5 in each channel.
    const double alpha = top.alphaF();
    const auto mix = [alpha](double over, double under) { return over * alpha + under * (1.0 - alpha); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

}  // namespace

double contrast_ratio(const QColor &foreground, const QColor &background)
{
    const double front = relative_luminance(blended(foreground, background));
    const double back = relative_luminance(background);
    // The lighter value goes on top and each side is offset by 0.05: white against black gives
    // 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

QColor OptionsMediaInfo::fill(const fluent::ColorTokens &tokens)
{
    return tokens.layer;
}

QColor OptionsMediaInfo::title_colour(const fluent::ColorTokens &tokens)
{
    // A theme colour of the user's choice may be too light or too dark for the card.
    return contrast_ratio(tokens.accentText, fill(tokens)) >= READABLE_CONTRAST ? tokens.accentText : tokens.text;
}

OptionsMediaInfo::OptionsMediaInfo(const Translator &t, QWidget *parent)
    : QWidget(parent)
    , _t(t)
    , _lbl_title(new fluent::CaptionLabel(_t(QStringLiteral("media_info"), {}), this))
    , _lbl_codec(new fluent::CaptionLabel(_t(QStringLiteral("codec"), {}) + QLatin1Char(' ') + PROBING, this))
    , _lbl_res(new fluent::CaptionLabel(_t(QStringLiteral("resolution"), {}) + QLatin1Char(' ') + PROBING, this))
    , _lbl_fps(new fluent::CaptionLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(2);

    QFont title_font = _lbl_title->font();
    title_font.setWeight(QFont::DemiBold);
    _lbl_title->setFont(title_font);
    _lbl_title->setObjectName(QStringLiteral("lbl_media_info"));
    _lbl_codec->setObjectName(QStringLiteral("lbl_codec"));
    _lbl_res->setObjectName(QStringLiteral("lbl_res"));
    _lbl_fps->setObjectName(QStringLiteral("lbl_fps"));
    // Stays hidden until show_info() gets a known frame rate and is asked to show it.
    _lbl_fps->hide();
    layout->addWidget(_lbl_title);
    layout->addWidget(_lbl_codec);
    layout->addWidget(_lbl_res);
    layout->addWidget(_lbl_fps);

    // Applied once now, because the theme signal only reports later changes.
    _apply_theme();
    connect(&fluent::Theme::instance(), &fluent::Theme::changed, this, &OptionsMediaInfo::_apply_theme);
}

void OptionsMediaInfo::_apply_theme()
{
    QPalette title = _lbl_title->palette();
    title.setColor(QPalette::WindowText, title_colour(fluent::tokens()));
    _lbl_title->setPalette(title);
    // update() repaints the card face, whose fill and stroke also come from the tokens.
    update();
}

void OptionsMediaInfo::paintEvent(QPaintEvent *)
{
    const fluent::ColorTokens &t = fluent::tokens();
    QPainter painter(this);
    // The tokens are read on every paint, so a theme switch shows at the next update().
    fluent::paintControlFace(painter, rect(), fill(t), t.layerStroke, QColor(), fluent::OVERLAY_RADIUS);
}

void OptionsMediaInfo::show_info(const MediaInfo &info, bool with_frame_rate)
{
    _lbl_codec->setText(_t(QStringLiteral("codec"), {}) + QLatin1Char(' ') + info.codec);
    _lbl_res->setText(_t(QStringLiteral("resolution"), {}) + QLatin1Char(' ') + info.res);
    // The label's text is only replaced when it will be shown, so a hidden label may keep older
    // text.
    const bool known = info.fps != QLatin1String("Unknown");
    if (known && with_frame_rate) {
        _lbl_fps->setText(_t(QStringLiteral("frame_rate"), {}) + QLatin1Char(' ') + info.fps);
    }
    _lbl_fps->setVisible(known && with_frame_rate);
}

}  // namespace velmora
