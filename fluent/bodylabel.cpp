#include "fluent/bodylabel.h"

namespace velmora::fluent {

BodyLabel::BodyLabel(QWidget *parent)
    : BodyLabel(QString(), parent)
{
}

BodyLabel::BodyLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Only size and weight are set, so family changes of the application still reach the label.
    QFont labelFont;
    labelFont.setPixelSize(14);
    labelFont.setWeight(QFont::Normal);
    setFont(labelFont);
}

}  // namespace velmora::fluent
