#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace velmora {

// Keeps a label's text within the label's width: the whole text when it fits, else the text
// cut at the end with "…" and shown whole in the label's tooltip. The label no longer asks
// for its text's width, so a long file name never widens its row beyond the window; it keeps
// at least min_width. Screen readers get the whole text. Owned by the label.
class ElidedText final : public QObject
{
    Q_OBJECT

public:
    ElidedText(QLabel *label, const QString &text, int min_width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _fit();

    QLabel *_label;
    QString _text;
};

}  // namespace velmora
