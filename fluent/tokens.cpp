/*
 * Derives the kit's colour tokens for light or dark mode from one theme colour and turns them into
 * a QPalette for plain Qt widgets. makeTokens picks one of two fixed tables and fills its accent
 * entries from a shade of the theme colour. makePalette flattens translucent tokens onto the
 * window colour, because those palette roles are painted opaque.
 */
#include "fluent/tokens.h"

#include <QPalette>

#include <algorithm>

namespace velmora::fluent {

namespace {

QColor rgba(int red, int green, int blue, int alpha)
{
    return QColor(red, green, blue, alpha);
}

QColor black(int alpha)
{
    return rgba(0, 0, 0, alpha);
}

QColor white(int alpha)
{
    return rgba(255, 255, 255, alpha);
}

// Windows derives lighter and darker shades of the accent in HSL; these two are the ones its
// controls use: a darker shade on light backgrounds, a lighter one on dark backgrounds.
QColor withLightness(const QColor &color, double lightness)
{
    qreal hue = 0;
    qreal saturation = 0;
    qreal unused = 0;
    qreal alpha = 1;
    // Only hue and saturation carry over; the lightness is replaced, and fromHslF returns an
    // opaque colour.
    color.getHslF(&hue, &saturation, &unused, &alpha);
    return QColor::fromHslF(hue, saturation, std::clamp(lightness, 0.0, 1.0));
}

QColor darkerAccent(const QColor &color)
{
    // Example: lightness 0.4 becomes 0.3.
    return withLightness(color, color.lightnessF() * 0.75);
}

QColor lighterAccent(const QColor &color)
{
    const double lightness = color.lightnessF();
    // Moves 48% of the way toward white: lightness 0.4 becomes 0.4 + 0.6 × 0.48 = 0.688.
    return withLightness(color, lightness + (1.0 - lightness) * 0.48);
}

double luminance(const QColor &color)
{
    // A weighted sum of the stored channel fractions, from 0 to 1, used only to choose the text
    // colour on the accent.
    return 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF();
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void fillAccent(ColorTokens &tokens, const QColor &fill)
{
    tokens.accent = fill;
    // Hover and pressed keep the accent's colour and lower only its opacity.
    tokens.accentHover = withAlpha(fill, 230);
    tokens.accentPressed = withAlpha(fill, 204);
    // Example: an accent with channel fractions 0, 0.47 and 0.83 scores about 0.40 and gets white
    // text, while white scores 1 and gets black.
    tokens.textOnAccent = luminance(fill) > 0.55 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

ColorTokens lightTokens(const QColor &themeColor)
{
    ColorTokens t;
    t.window = QColor(0xf3, 0xf3, 0xf3);
    t.layer = QColor(0xff, 0xff, 0xff);
    t.layerStroke = black(20);
    t.flyout = QColor(0xf9, 0xf9, 0xf9);
    t.flyoutStroke = black(26);
    t.shadow = black(40);

    t.text = black(228);
    t.textSecondary = black(158);
    t.textDisabled = black(92);

    t.controlFill = white(179);
    t.controlFillHover = rgba(249, 249, 249, 128);
    t.controlFillPressed = rgba(249, 249, 249, 77);
    t.controlFillDisabled = rgba(249, 249, 249, 77);
    t.controlStroke = black(15);
    t.controlStrokeBottom = black(41);

    t.inputFill = white(179);
    t.inputFillHover = rgba(249, 249, 249, 128);
    t.inputFillFocused = white(255);
    t.inputUnderline = black(114);

    t.subtleFillHover = black(9);
    t.subtleFillPressed = black(6);

    t.strongFill = black(114);
    t.divider = black(15);

    // Light mode takes the darker shade for the accent fill and accent text, and dark mode takes
    // the lighter one, so the accent keeps contrast against each background.
    fillAccent(t, darkerAccent(themeColor));
    t.accentDisabled = black(55);
    t.accentText = darkerAccent(themeColor);
    t.textOnAccentDisabled = white(255);

    t.successFill = QColor(0xdf, 0xf6, 0xdd);
    t.successIcon = QColor(0x0f, 0x7b, 0x0f);
    t.warningFill = QColor(0xff, 0xf4, 0xce);
    t.warningIcon = QColor(0x9d, 0x5d, 0x00);
    t.errorFill = QColor(0xfd, 0xe7, 0xe9);
    t.errorIcon = QColor(0xc4, 0x2b, 0x1c);
    return t;
}

ColorTokens darkTokens(const QColor &themeColor)
{
    ColorTokens t;
    t.window = QColor(0x20, 0x20, 0x20);
    t.layer = QColor(0x2b, 0x2b, 0x2b);
    t.layerStroke = white(18);
    t.flyout = QColor(0x2c, 0x2c, 0x2c);
    t.flyoutStroke = white(28);
    t.shadow = black(90);

    t.text = white(255);
    t.textSecondary = white(197);
    t.textDisabled = white(93);

    t.controlFill = white(15);
    t.controlFillHover = white(21);
    t.controlFillPressed = white(8);
    t.controlFillDisabled = white(11);
    t.controlStroke = white(18);
    t.controlStrokeBottom = white(12);

    t.inputFill = white(15);
    t.inputFillHover = white(21);
    t.inputFillFocused = rgba(0x1c, 0x1c, 0x1c, 179);
    t.inputUnderline = white(139);

    t.subtleFillHover = white(15);
    t.subtleFillPressed = white(10);

    t.strongFill = white(139);
    t.divider = white(21);

    fillAccent(t, lighterAccent(themeColor));
    t.accentDisabled = white(40);
    t.accentText = lighterAccent(themeColor);
    t.textOnAccentDisabled = white(135);

    t.successFill = QColor(0x39, 0x3d, 0x1b);
    t.successIcon = QColor(0x6c, 0xcb, 0x5f);
    t.warningFill = QColor(0x43, 0x35, 0x19);
    t.warningIcon = QColor(0xfc, 0xe1, 0x00);
    t.errorFill = QColor(0x44, 0x27, 0x26);
    t.errorIcon = QColor(0xff, 0x99, 0xa4);
    return t;
}

// A translucent token flattened onto the window, for palette roles that Qt paints opaque.
QColor onWindow(const ColorTokens &tokens, const QColor &color)
{
    const double alpha = color.alphaF();
    // A plain alpha blend with an opaque result. Example: black at alpha 228 (0.894) over a window
    // channel of 0.953 gives 0.953 × 0.106 ≈ 0.10.
    const auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1.0 - alpha); };
    return QColor::fromRgbF(mix(color.redF(), tokens.window.redF()), mix(color.greenF(), tokens.window.greenF()),
                            mix(color.blueF(), tokens.window.blueF()));
}

}  // namespace

ColorTokens makeTokens(ThemeMode mode, const QColor &themeColor)
{
    // An invalid colour falls back to the same value as defaultThemeColor, so the tokens always
    // get an accent.
    const QColor accent = themeColor.isValid() ? themeColor.toRgb() : QColor(0x00, 0x78, 0xd4);
    return mode == ThemeMode::Dark ? darkTokens(accent) : lightTokens(accent);
}

QPalette makePalette(const ColorTokens &tokens)
{
    // Roles not set below keep QPalette's defaults.
    QPalette palette;
    const QColor text = onWindow(tokens, tokens.text);
    const QColor disabledText = onWindow(tokens, tokens.textDisabled);
    const QColor control = onWindow(tokens, tokens.controlFill);
    // Tokens that are already opaque go in as they are; translucent text and control tokens are
    // flattened with onWindow first.
    palette.setColor(QPalette::Window, tokens.window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, tokens.layer);
    palette.setColor(QPalette::AlternateBase, control);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, control);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, tokens.errorIcon);
    palette.setColor(QPalette::Highlight, tokens.accent);
    palette.setColor(QPalette::HighlightedText, tokens.textOnAccent);
    palette.setColor(QPalette::Link, tokens.accentText);
    palette.setColor(QPalette::LinkVisited, tokens.accentText);
    palette.setColor(QPalette::ToolTipBase, tokens.flyout);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, onWindow(tokens, tokens.textSecondary));
    palette.setColor(QPalette::Light, onWindow(tokens, tokens.controlFillHover));
    palette.setColor(QPalette::Midlight, control);
    palette.setColor(QPalette::Mid, onWindow(tokens, tokens.strongFill));
    palette.setColor(QPalette::Dark, onWindow(tokens, tokens.strongFill));
    palette.setColor(QPalette::Shadow, tokens.shadow);
    // The calls above set every colour group, so this loop must come after them to give only the
    // disabled group its dimmer text.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    return palette;
}

}  // namespace velmora::fluent
