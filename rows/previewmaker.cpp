#include "rows/previewmaker.h"

#include <QPointer>

// Placeholder bodies: the picture maker lands with the previews.
namespace velmora {

struct PreviewMaker::Private
{
};

PreviewMaker::PreviewMaker(QObject *parent)
    : QObject(parent)
    , _d(new Private)
{
}

PreviewMaker::~PreviewMaker() { delete _d; }

PreviewMaker &PreviewMaker::shared()
{
    static PreviewMaker maker;
    return maker;
}

void PreviewMaker::request(const QString &, const QSize &, QObject *receiver, Delivery done)
{
    QPointer<QObject> guard(receiver);
    QMetaObject::invokeMethod(this, [guard, done]() {
        if (guard) {
            done(QImage());
        }
    }, Qt::QueuedConnection);
}

void PreviewMaker::set_frame_grab_timeout_ms(int) {}
bool PreviewMaker::wait_for_idle(int) { return true; }

QImage _make_preview(const QString &, const QString &, const QSize &, int) { return {}; }

}  // namespace velmora
