#include "fluent/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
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
        // A widget under a style sheet (every widget of a window that has one) keeps the
        // palette it was polished with; polishing it again lets it take the new one, with its
        // own sheet's colours still on top.
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            QStyle *style = widget->style();
            if (style->inherits("QStyleSheetStyle")) {
                style->unpolish(widget);
                style->polish(widget);
            }
        }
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
