#include "fluent/captionlabel.h"

namespace velmora::fluent {

CaptionLabel::CaptionLabel(QWidget *parent)
    : CaptionLabel(QString(), parent)
{
}

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Only size and weight are set, so family changes of the application still reach the label.
    QFont labelFont;
    labelFont.setPixelSize(12);
    labelFont.setWeight(QFont::Normal);
    setFont(labelFont);
}

}  // namespace velmora::fluent
