#pragma once

#include "engine/jobs/jobrecords.h"

#include <QSize>
#include <QString>

#include <optional>

namespace velmora {

struct RgbColor
{
    int red = 255;
    int green = 255;
    int blue = 255;

    bool operator==(const RgbColor &other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// The colour under transparent areas of a JPEG: `bg_color` "#RRGGBB" (either case, any number
// of leading "#"), white for anything else.
RgbColor parse_bg_color(const ConversionOptions &options = {});

// The square icon size of `ico_size` ("48x48" gives 48); nothing for "Auto", an absent key or
// a text that does not start with a number before its "x".
std::optional<int> parse_ico_size(const ConversionOptions &options = {});

// A "width x height" text such as "1280x720", split at the first "x"; nothing unless both
// parts are whole numbers.
std::optional<QSize> parse_resolution(const QString &text);

}  // namespace velmora
