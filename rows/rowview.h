#pragma once

// The widgets of a FileRow, shared by the files that make and render them.

#include "rows/filerow.h"

class QLabel;

namespace velmora {

class PressFilter;
class RowModeControls;

struct FileRow::Widgets
{
    QLabel *drag_handle = nullptr;
    QLabel *preview_lbl = nullptr;
    fluent::BodyLabel *status_lbl = nullptr;
    PressFilter *status_press = nullptr;
    fluent::ProgressBar *progress = nullptr;
    fluent::CaptionLabel *etr_lbl = nullptr;
    fluent::TransparentToolButton *open_btn = nullptr;
    RowModeControls *mode_container = nullptr;
    fluent::PushButton *conv_btn = nullptr;
    fluent::TransparentToolButton *up_btn = nullptr;
    fluent::TransparentToolButton *down_btn = nullptr;
    fluent::TransparentToolButton *opts_btn = nullptr;
    fluent::TransparentToolButton *rm_btn = nullptr;
    bool cancel_icon = false;  // which icon rm_btn shows
    QString fitted_action_text;  // the text conv_btn's width was made for
};

}  // namespace velmora
