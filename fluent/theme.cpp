#include "fluent/theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace velmora::fluent {

Theme &Theme::instance()
{
    static Theme theme;
    return theme;
}

Theme::Theme()
    : _themeColor(defaultThemeColor())
    , _tokens(makeTokens(_mode, _themeColor))
{
}

void Theme::setMode(ThemeMode mode)
{
    _mode = mode;
    rebuild();
}

void Theme::setThemeColor(const QColor &color)
{
    if (!color.isValid()) {
        return;
    }
    _themeColor = color.toRgb();
    _themeColor.setAlpha(255);
    rebuild();
}

void Theme::rebuild()
{
    _tokens = makeTokens(_mode, _themeColor);
    // Only a widget application has a palette to follow; the engine's processes have none.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {
        QApplication::setPalette(makePalette(_tokens));
    }
    emit changed();
}

void setTheme(ThemeMode mode)
{
    Theme::instance().setMode(mode);
}

void setThemeColor(const QColor &color)
{
    Theme::instance().setThemeColor(color);
}

bool setThemeColor(const QString &colorName)
{
    const QColor color(colorName.trimmed());
    if (!color.isValid()) {
        return false;
    }
    Theme::instance().setThemeColor(color);
    return true;
}

QColor themeColor()
{
    return Theme::instance().themeColor();
}

bool isDarkTheme()
{
    return Theme::instance().isDark();
}

const ColorTokens &tokens()
{
    return Theme::instance().tokens();
}

QColor defaultThemeColor()
{
    return QColor(0x00, 0x78, 0xd4);
}

void repaintOnThemeChange(QWidget *widget)
{
    QObject::connect(&Theme::instance(), &Theme::changed, widget, [widget] { widget->update(); });
}

}  // namespace velmora::fluent
