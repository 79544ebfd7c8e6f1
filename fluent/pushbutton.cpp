/*
 * Paints a push button in one of three kinds and sizes it from its content. face() picks fill,
 * stroke, lower edge, text colour and icon mode from the kind and the enabled, pressed and hovered
 * states; paintEvent lays icon, text and chevron out centred with the same widths and gaps that
 * sizeHint() adds up. Subclasses set joined edges and a forced chevron through the protected
 * setters, and focusInEvent records whether the focus ring may show.
 */
#include "fluent/pushbutton.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace velmora::fluent {

namespace {

constexpr int HEIGHT = 32;
constexpr int PADDING = 12;
constexpr int ICON_GAP = 8;
constexpr int CHEVRON_WIDTH = 12;

// Translucent black used for the primary button's lower edge.
QColor black(int alpha)
{
    return QColor(0, 0, 0, alpha);
}

}  // namespace

PushButton::PushButton(QWidget *parent)
    : PushButton(ButtonKind::Standard, QIcon(), QString(), parent)
{
}

PushButton::PushButton(const QString &text, QWidget *parent)
    : PushButton(ButtonKind::Standard, QIcon(), text, parent)
{
}

PushButton::PushButton(const QIcon &icon, const QString &text, QWidget *parent)
    : PushButton(ButtonKind::Standard, icon, text, parent)
{
}

// Every public constructor, and PrimaryPushButton's, arrives here; the kind is fixed from then on.
PushButton::PushButton(ButtonKind kind, const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
    , _kind(kind)
{
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(16, 16));
    setCursor(Qt::ArrowCursor);
    repaintOnThemeChange(this);
    // The accessible name is refreshed here, on tooltip change, on show and on each paint.
    refreshAccessibleName(this, buttonDisplayName(this));
}

void PushButton::setJoinedEdges(Qt::Edges edges)
{
    // Corners do not change the size, so only a repaint is needed.
    _joinedEdges = edges;
    update();
}

void PushButton::setShowsChevron(bool shows)
{
    _showsChevron = shows;
    // The chevron adds width, so the size hint must be recomputed.
    updateGeometry();
    update();
}

int PushButton::textWidth() const
{
    QString shown = text();
    // The '&' mnemonic marker is removed because text drawn with TextShowMnemonic does not show
    // it; empty text measures 0.
    return shown.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shown.remove(QLatin1Char('&')));
}

bool PushButton::showsChevron() const
{
    // A chevron shows when forced on or when a QMenu is attached.
    return _showsChevron || menu() != nullptr;
}

QSize PushButton::sizeHint() const
{
    // Example: text 50, icon 16 gives 50 + 16 + 8 = 74, a chevron gives 74 + 8 + 12 = 94, and
    // padding 12 gives width 118; height is the larger of 32 and font height plus 12.
    int width = textWidth();
    if (!icon().isNull()) {
        width += iconSize().width() + (width > 0 ? ICON_GAP : 0);
    }
    if (showsChevron()) {
        width += (width > 0 ? ICON_GAP : 0) + CHEVRON_WIDTH;
    }
    // Without text, padding shrinks to 10, so an icon-only button is 16 + 20 = 36 wide.
    const int padding = text().isEmpty() ? PADDING - 2 : PADDING;
    return {qMax(width + 2 * padding, HEIGHT), qMax(HEIGHT, fontMetrics().height() + 12)};
}

QSize PushButton::minimumSizeHint() const
{
    return sizeHint();
}

PushButton::Face PushButton::face() const
{
    const ColorTokens &t = tokens();
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    const bool hovered = underMouse();
    // The fill for the resting, hovered and pressed states of each kind.
    const auto pick = [pressed, hovered](const QColor &resting, const QColor &hover, const QColor &down) {
        // Pressed wins over hovered.
        if (pressed) {
            return down;
        }
        return hovered ? hover : resting;
    };
    switch (_kind) {
    case ButtonKind::Primary:
        if (!enabled) {
            return {t.accentDisabled, Qt::transparent, QColor(), t.textOnAccentDisabled, QIcon::Disabled};
        }
        // The primary lower edge is black at alpha 70 in dark theme and 60 in light, left out
        // while pressed; icons use Selected mode against the accent.
        return {pick(t.accent, t.accentHover, t.accentPressed), Qt::transparent,
                pressed ? QColor() : black(isDarkTheme() ? 70 : 60), t.textOnAccent, QIcon::Selected};
    case ButtonKind::Transparent:
        if (!enabled) {
            return {Qt::transparent, Qt::transparent, QColor(), t.textDisabled, QIcon::Disabled};
        }
        return {pick(Qt::transparent, t.subtleFillHover, t.subtleFillPressed), Qt::transparent, QColor(),
                pressed ? t.textSecondary : t.text, QIcon::Normal};
    case ButtonKind::Standard:
        // Standard buttons continue below the switch.
        break;
    }
    if (!enabled) {
        return {t.controlFillDisabled, t.controlStroke, QColor(), t.textDisabled, QIcon::Disabled};
    }
    if (pressed) {
        // A pressed standard button dims its text to the secondary colour and has no darker lower
        // edge.
        return {t.controlFillPressed, t.controlStroke, QColor(), t.textSecondary, QIcon::Normal};
    }
    return {pick(t.controlFill, t.controlFillHover, t.controlFillPressed), t.controlStroke, t.controlStrokeBottom,
            t.text, QIcon::Normal};
}

void PushButton::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, buttonDisplayName(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Face colors = face();

    // Joined sides get square corners: the face runs on past them and is clipped.
    QRectF faceRect = rect();
    // Joined sides are widened past the widget by the corner radius plus 1, so the rounded corner
    // lies outside the clip and the visible edge is square.
    const qreal overrun = CONTROL_RADIUS + 1;
    faceRect.adjust(_joinedEdges & Qt::LeftEdge ? -overrun : 0, 0, _joinedEdges & Qt::RightEdge ? overrun : 0, 0);
    painter.setClipRect(rect());
    paintControlFace(painter, faceRect, colors.fill, colors.stroke, colors.bottomStroke);

    const QString caption = text();
    const int textWidth = this->textWidth();
    const int iconWidth = icon().isNull() ? 0 : iconSize().width();
    const int chevronWidth = showsChevron() ? CHEVRON_WIDTH : 0;
    // Gaps are added only between parts that are present, matching sizeHint().
    int contentWidth = textWidth + iconWidth + chevronWidth;
    contentWidth += iconWidth > 0 && textWidth > 0 ? ICON_GAP : 0;
    contentWidth += chevronWidth > 0 && textWidth + iconWidth > 0 ? ICON_GAP : 0;
    // Content is centred but starts at least 6 px from the left when it does not fit.
    int x = qMax(PADDING / 2, (width() - contentWidth) / 2);
    if (iconWidth > 0) {
        const QRect iconRect(x, (height() - iconSize().height()) / 2, iconWidth, iconSize().height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, colors.iconMode);
        x += iconWidth + ICON_GAP;
    }
    if (textWidth > 0) {
        painter.setPen(colors.text);
        // Room left for the text: width 100, x 6 and a chevron give 100 - 6 - 12 - 8 - 6 = 68;
        // longer text is elided at the right.
        const int available = width() - x - chevronWidth - (chevronWidth > 0 ? ICON_GAP : 0) - PADDING / 2;
        const QRect textRect(x, 0, qMax(0, available), height());
        const QString shown = fontMetrics().elidedText(caption, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, shown);
        // The chevron follows the text as drawn, not its full width when elided.
        x += qMin(textWidth, available) + ICON_GAP;
    }
    if (chevronWidth > 0) {
        // The chevron is kept at least 6 px inside the right edge.
        const QRectF box(qMin(x, width() - PADDING / 2 - chevronWidth), (height() - chevronWidth) / 2.0, chevronWidth,
                         chevronWidth);
        paintChevron(painter, box, colors.text);
    }
    if (hasFocus() && _keyboardFocus) {
        paintFocusRing(painter, rect());
    }
}

bool PushButton::event(QEvent *event)
{
    // Tooltip changes and showing both refresh the name, since the display name may depend on
    // them.
    if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::Show) {
        refreshAccessibleName(this, buttonDisplayName(this));
    }
    return QPushButton::event(event);
}

void PushButton::focusInEvent(QFocusEvent *event)
{
    // Only keyboard focus shows the ring; a click should not leave one behind.
    _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

}  // namespace velmora::fluent
