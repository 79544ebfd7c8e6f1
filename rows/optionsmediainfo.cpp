#include "rows/optionsmediainfo.h"

#include "fluent/captionlabel.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

// Shown for codec and resolution while the probe has not answered yet.
const QString PROBING = QStringLiteral("…");

}  // namespace

OptionsMediaInfo::OptionsMediaInfo(const Translator &t, QWidget *parent)
    : QFrame(parent)
    , _t(t)
    , _lbl_codec(new fluent::CaptionLabel(_t(QStringLiteral("codec"), {}) + QLatin1Char(' ') + PROBING, this))
    , _lbl_res(new fluent::CaptionLabel(_t(QStringLiteral("resolution"), {}) + QLatin1Char(' ') + PROBING, this))
    , _lbl_fps(new fluent::CaptionLabel(this))
{
    setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.1); border-radius: 8px;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(2);

    auto *title = new fluent::CaptionLabel(_t(QStringLiteral("media_info"), {}), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; color: #0078d4;"));
    _lbl_codec->setObjectName(QStringLiteral("lbl_codec"));
    _lbl_res->setObjectName(QStringLiteral("lbl_res"));
    _lbl_fps->setObjectName(QStringLiteral("lbl_fps"));
    _lbl_fps->hide();
    layout->addWidget(title);
    layout->addWidget(_lbl_codec);
    layout->addWidget(_lbl_res);
    layout->addWidget(_lbl_fps);
}

void OptionsMediaInfo::show_info(const MediaInfo &info, bool with_frame_rate)
{
    _lbl_codec->setText(_t(QStringLiteral("codec"), {}) + QLatin1Char(' ') + info.codec);
    _lbl_res->setText(_t(QStringLiteral("resolution"), {}) + QLatin1Char(' ') + info.res);
    const bool known = info.fps != QLatin1String("Unknown");
    if (known && with_frame_rate) {
        _lbl_fps->setText(_t(QStringLiteral("frame_rate"), {}) + QLatin1Char(' ') + info.fps);
    }
    _lbl_fps->setVisible(known && with_frame_rate);
}

}  // namespace velmora
