/*
 * Names widgets for screen readers and gives a button's visible label. refreshAccessibleName keeps
 * the name it set in a dynamic property, so a later call can tell its own name from one the owner
 * set.
 */
#include "fluent/accessiblename.h"

#include <QAbstractButton>
#include <QVariant>

namespace velmora::fluent {

namespace {

// The name this helper gave last; a different non-empty name came from the owner.
constexpr const char *DEFAULT_NAME_PROPERTY = "_fluent_default_accessible_name";

QString withoutMnemonic(QString text)
{
    // A doubled && is a literal ampersand: it is parked on \x01 while single ones are removed, so
    // "Save && &Close" gives "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

}  // namespace

void refreshAccessibleName(QWidget *widget, const QString &fallback)
{
    const QString current = widget->accessibleName();
    const QString given = widget->property(DEFAULT_NAME_PROPERTY).toString();
    if (!current.isEmpty() && current != given) {
        return;
    }
    if (current != fallback) {
        widget->setProperty(DEFAULT_NAME_PROPERTY, fallback);
        widget->setAccessibleName(fallback);
    }
}

QString buttonDisplayName(const QAbstractButton *button)
{
    const QString text = withoutMnemonic(button->text()).trimmed();
    if (!text.isEmpty()) {
        return text;
    }
    if (!button->toolTip().isEmpty()) {
        return button->toolTip();
    }
    return button->icon().name();
}

}  // namespace velmora::fluent
