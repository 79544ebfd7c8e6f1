#pragma once

#include <QColor>

class QPalette;

namespace velmora::fluent {

enum class ThemeMode { Light, Dark };

// Every colour the kit paints with, for one theme and accent. Widgets look these up when they
// paint, so a theme change needs nothing but a repaint. Translucent fills (as in Windows 11)
// let controls sit on the window, on cards and on dialogs alike.
struct ColorTokens
{
    // Surfaces
    QColor window;
    QColor layer;  // cards and dialog bodies
    QColor layerStroke;
    QColor flyout;  // menus, pop-ups, info bars' base
    QColor flyoutStroke;
    QColor shadow;

    // Text
    QColor text;
    QColor textSecondary;
    QColor textDisabled;

    // Standard controls (buttons, combo boxes)
    QColor controlFill;
    QColor controlFillHover;
    QColor controlFillPressed;
    QColor controlFillDisabled;
    QColor controlStroke;
    QColor controlStrokeBottom;  // the slightly darker lower edge that lifts a control

    // Text inputs
    QColor inputFill;
    QColor inputFillHover;
    QColor inputFillFocused;
    QColor inputUnderline;

    // Borderless controls (tool buttons, menu items, pivot items)
    QColor subtleFillHover;
    QColor subtleFillPressed;

    QColor strongFill;  // slider rails, switch outlines, progress tracks
    QColor divider;

    // Accent
    QColor accent;  // the fill of primary controls: the theme colour adapted to the theme
    QColor accentHover;
    QColor accentPressed;
    QColor accentDisabled;
    QColor accentText;  // the theme colour as text or indicator on the window background
    QColor textOnAccent;
    QColor textOnAccentDisabled;

    // Info bars
    QColor successFill;
    QColor successIcon;
    QColor warningFill;
    QColor warningIcon;
    QColor errorFill;
    QColor errorIcon;
};

ColorTokens makeTokens(ThemeMode mode, const QColor &themeColor);

// The application palette for plain Qt widgets and for kit labels, which take their text
// colour from it so that a caller's own "color:" style sheet still wins.
QPalette makePalette(const ColorTokens &tokens);

}  // namespace velmora::fluent
