/*
 * A frameless, translucent modal dialog that paints its own rounded panel and shadow, with a body
 * layout above a footer strip. The constructor nests the body layout and the footer widget in an
 * outer layout inset by SHADOW_MARGIN, leaving room for the shadow. paintEvent fills the body and
 * footer colours inside a rounded clip and then draws the outline. showEvent sizes the dialog and
 * centres it before it appears.
 */
#include "fluent/overlaydialog.h"

#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::fluent {

OverlayDialog::OverlayDialog(const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , _footerArea(new QWidget(this))
    , _body(new QVBoxLayout)
    , _footer(new QHBoxLayout(_footerArea))
{
    setWindowTitle(title);
    setModal(true);
    // The shadow margin outside the panel stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(SHADOW_MARGIN, SHADOW_MARGIN, SHADOW_MARGIN, SHADOW_MARGIN);
    outer->setSpacing(0);
    _body->setContentsMargins(24, 24, 24, 24);
    _body->setSpacing(12);
    // The body layout is created without a parent; adding it here gives the outer layout
    // ownership.
    outer->addLayout(_body, 1);
    _footer->setContentsMargins(24, 24, 24, 24);
    _footer->setSpacing(8);
    outer->addWidget(_footerArea);
    repaintOnThemeChange(this);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    const ColorTokens &t = tokens();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(SHADOW_MARGIN, SHADOW_MARGIN, -SHADOW_MARGIN, -SHADOW_MARGIN);
    paintShadow(painter, panel, OVERLAY_RADIUS, SHADOW_MARGIN - 2, t.shadow);

    QPainterPath shape;
    shape.addRoundedRect(panel, OVERLAY_RADIUS, OVERLAY_RADIUS);
    // The square fills that follow keep the panel's rounded corners.
    painter.setClipPath(shape);
    painter.fillRect(panel, t.layer);
    // The footer fill runs from the top of the footer widget to the bottom of the panel.
    const QRectF footer(panel.left(), _footerArea->geometry().top(), panel.width(),
                        panel.bottom() - _footerArea->geometry().top());
    painter.fillRect(footer, t.window);
    painter.fillRect(QRectF(footer.left(), footer.top(), footer.width(), 1), t.divider);
    // The outline is drawn unclipped, on half-pixel-inset edges, so the 1 px line is not cut in
    // half.
    painter.setClipping(false);
    painter.setPen(QPen(t.flyoutStroke, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), OVERLAY_RADIUS, OVERLAY_RADIUS);
}

void OverlayDialog::showEvent(QShowEvent *event)
{
    // Sizing comes first so that the centring below uses the final rect().
    adjustSize();
    // Centred over the parent's window, or the screen when there is none.
    QRect area;
    if (parentWidget() != nullptr) {
        const QWidget *window = parentWidget()->window();
        // The window's origin is mapped to screen coordinates, because the dialog is a top-level
        // window placed in them.
        area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With no parent and no primary screen the area stays invalid, and the dialog keeps its
    // position.
    if (area.isValid()) {
        // Example: a 1000×800 window at (0, 0) and a 456×300 dialog give (499, 399) − (227, 149),
        // a move to (272, 250).
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}

}  // namespace velmora::fluent
