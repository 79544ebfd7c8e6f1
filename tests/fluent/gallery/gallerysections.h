#pragma once

class QWidget;

namespace velmora::fluent::gallery {

// The gallery's cards, each showing one family of kit widgets on a layer card.
QWidget *makeTextCard(QWidget *parent);
QWidget *makeButtonCard(QWidget *parent);
QWidget *makeInputCard(QWidget *parent);
QWidget *makeListCard(QWidget *parent);

}  // namespace velmora::fluent::gallery
