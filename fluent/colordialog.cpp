/*
 * A colour picker whose saturation-value plane, hue bar, hex field and three RGB spin boxes all
 * edit one opaque colour. Every edit goes through choose, which stores the colour, updates each
 * control except the one the edit came from and emits colorChanged, so a control is not
 * overwritten while the user types in it. The hue is kept apart in _hue because greys carry no hue
 * of their own. OK accepts the dialog and Cancel rejects it.
 */
#include "fluent/colordialog.h"

#include "fluent/captionlabel.h"
#include "fluent/colorplane.h"
#include "fluent/colorpreview.h"
#include "fluent/huebar.h"
#include "fluent/lineedit.h"
#include "fluent/primarypushbutton.h"
#include "fluent/spinbox.h"
#include "fluent/titlelabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora::fluent {

// An invalid starting colour becomes white.
ColorDialog::ColorDialog(const QColor &initial, const QString &title, QWidget *parent)
    : OverlayDialog(title, parent)
    , _color(initial.isValid() ? initial.toRgb() : QColor(Qt::white))
    , _plane(new ColorPlane(this))
    , _hueBar(new HueBar(this))
    , _preview(new ColorPreview(_color, this))
    , _hex(new LineEdit(this))
    , _red(new SpinBox(this))
    , _green(new SpinBox(this))
    , _blue(new SpinBox(this))
    , _yes(new PrimaryPushButton(tr("OK"), this))
    , _cancel(new PushButton(tr("Cancel"), this))
{
    _color.setAlpha(255);
    if (!title.isEmpty()) {
        bodyLayout()->addWidget(new TitleLabel(title, this));
    }
    auto *pickers = new QVBoxLayout;
    pickers->setSpacing(12);
    pickers->addWidget(_plane);
    pickers->addWidget(_hueBar);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    fields->addWidget(_preview, 0, 0, 1, 2);
    _hex->setAccessibleName(tr("Hex"));
    // Accepts partial input while typing, up to six hex digits with an optional leading #; the
    // colour changes only once six digits are present.
    _hex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("#?[0-9A-Fa-f]{0,6}")), _hex));
    fields->addWidget(new CaptionLabel(tr("Hex"), this), 1, 0);
    fields->addWidget(_hex, 1, 1);
    const struct
    {
        QSpinBox *box;
        QString name;
    } channels[] = {{_red, tr("Red")}, {_green, tr("Green")}, {_blue, tr("Blue")}};
    int row = 2;
    for (const auto &channel : channels) {
        channel.box->setRange(0, 255);
        channel.box->setAccessibleName(channel.name);
        fields->addWidget(new CaptionLabel(channel.name, this), row, 0);
        fields->addWidget(channel.box, row, 1);
        ++row;
    }
    fields->setRowStretch(row, 1);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addLayout(pickers);
    columns->addLayout(fields);
    bodyLayout()->addLayout(columns);

    footerLayout()->addWidget(_yes, 1);
    footerLayout()->addWidget(_cancel, 1);
    _yes->setDefault(true);

    const int initialHue = _color.hsvHue();
    // hsvHue is -1 for greys, so a grey start colour puts the hue at 0, red.
    _hue = initialHue < 0 ? 0 : initialHue;
    // A null source updates every control, filling them from the start colour before any signal is
    // connected.
    choose(_color, nullptr);

    connect(_plane, &ColorPlane::saturationValueChosen, this,
            [this](int saturation, int value) { choose(QColor::fromHsv(_hue, saturation, value), _plane); });
    connect(_hueBar, &HueBar::hueChosen, this, [this](int hue) {
        _hue = hue;
        choose(QColor::fromHsv(hue, _plane->saturation(), _plane->value()), _hueBar);
    });
    connect(_hex, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString digits = text;
        digits.remove(QLatin1Char('#'));
        // A partial entry such as #12AB changes nothing; #12AB34 and 12AB34 both choose that
        // colour.
        if (digits.size() == 6) {
            choose(QColor(QString(QLatin1Char('#') + digits)), _hex);
        }
    });
    // Each box passes itself as source so choose leaves it alone while it is being edited.
    for (QSpinBox *box : {_red, _green, _blue}) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, box] { choose(QColor(_red->value(), _green->value(), _blue->value()), box); });
    }
    connect(_yes, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void ColorDialog::setColor(const QColor &color)
{
    if (color.isValid()) {
        choose(color, nullptr);
    }
}

void ColorDialog::choose(const QColor &color, const QObject *source)
{
    _color = color.toRgb();
    _color.setAlpha(255);
    // A grey has no hue of its own: the bar keeps the one last chosen.
    if (source != _hueBar && source != _plane && _color.hsvHue() >= 0) {
        _hue = _color.hsvHue();
    }
    if (source != _plane) {
        _plane->setSaturationValue(_color.hsvSaturation(), _color.value());
    }
    _plane->setHue(_hue);
    _hueBar->setHue(_hue);
    if (source != _hex) {
        _hex->setText(_color.name(QColor::HexRgb).toUpper());
    }
    for (QSpinBox *box : {_red, _green, _blue}) {
        if (box != source) {
            // Blocks valueChanged so setting the box does not call choose again.
            const QSignalBlocker quiet(box);
            box->setValue(box == _red ? _color.red() : box == _green ? _color.green() : _color.blue());
        }
    }
    _preview->setCurrent(_color);
    emit colorChanged(_color);
}

}  // namespace velmora::fluent
