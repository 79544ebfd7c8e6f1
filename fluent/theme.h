#pragma once

#include "fluent/tokens.h"

#include <QColor>
#include <QObject>

class QWidget;

namespace velmora::fluent {

// The process-wide look: light or dark, and the theme (accent) colour. Every kit widget
// repaints from tokens() when changed() fires; plain Qt widgets follow through the
// application palette, which the theme replaces on every change. User-interface thread only.
class Theme final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor themeColor READ themeColor WRITE setThemeColor NOTIFY changed)

public:
    static Theme &instance();

    ThemeMode mode() const { return _mode; }
    void setMode(ThemeMode mode);
    bool isDark() const { return _mode == ThemeMode::Dark; }

    QColor themeColor() const { return _themeColor; }
    // An invalid colour is ignored and the current one stays.
    void setThemeColor(const QColor &color);

    const ColorTokens &tokens() const { return _tokens; }

signals:
    void changed();

private:
    Theme();
    void rebuild();

    ThemeMode _mode = ThemeMode::Light;
    QColor _themeColor;
    ColorTokens _tokens;
};

// Short forms for callers outside the kit.
void setTheme(ThemeMode mode);
void setThemeColor(const QColor &color);
// Reads a colour name such as "#0078d4"; false, and nothing changes, when it is not a colour.
bool setThemeColor(const QString &colorName);
QColor themeColor();
bool isDarkTheme();
const ColorTokens &tokens();

// The accent Windows ships with, used until a theme colour is set.
QColor defaultThemeColor();

// Repaints the widget whenever the theme changes: kit widgets paint from tokens().
void repaintOnThemeChange(QWidget *widget);

}  // namespace velmora::fluent
