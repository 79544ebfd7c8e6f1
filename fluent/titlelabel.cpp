#include "fluent/titlelabel.h"

namespace velmora::fluent {

TitleLabel::TitleLabel(QWidget *parent)
    : TitleLabel(QString(), parent)
{
}

TitleLabel::TitleLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Only size and weight are set, so family changes of the application still reach the label.
    QFont labelFont;
    labelFont.setPixelSize(20);
    labelFont.setWeight(QFont::DemiBold);
    setFont(labelFont);
}

}  // namespace velmora::fluent
