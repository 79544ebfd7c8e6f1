#pragma once

#include "engine/av/mediaprobe.h"
#include "translations/translations.h"

#include <QFrame>

namespace velmora {

namespace fluent {
class CaptionLabel;
}  // namespace fluent

// The options dialog's "Media Info" block: codec and resolution, and the frame rate when one
// is known. Shows "…" for both until the probe's answer is handed to show_info().
class OptionsMediaInfo final : public QFrame
{
    Q_OBJECT

public:
    OptionsMediaInfo(const Translator &t, QWidget *parent);

    // with_frame_rate: false for pictures, whose frame rate means nothing to the user.
    void show_info(const MediaInfo &info, bool with_frame_rate);

private:
    Translator _t;
    fluent::CaptionLabel *_lbl_codec;
    fluent::CaptionLabel *_lbl_res;
    fluent::CaptionLabel *_lbl_fps;
};

}  // namespace velmora
