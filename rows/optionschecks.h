#pragma once

#include <QString>

// The rules the options dialog checks its typed fields against while the user types, so a
// value FFmpeg would refuse never reaches a job. Pure, for table tests.
namespace velmora {

// The largest frame rate FFmpeg represents: its parser keeps both terms of the rate's ratio
// within this, and quietly clamps a larger rate to it.
constexpr double MAX_FRAME_RATE = 1001000.0;

// What is wrong with each typed field, as the catalogue key of the reason ("invalid_fps",
// "invalid_time", "end_before_start"); empty when the field is fine. An empty field is always
// fine: it means "keep the input's".
struct TypedOptionProblems
{
    QString fps;
    QString start;
    QString end;

    bool any() const { return !fps.isEmpty() || !start.isEmpty() || !end.isEmpty(); }
};

// fps: a number above 0 ("30", "29.97", ".5") or a ratio of whole numbers ("30000/1001",
// "30:1"), at most MAX_FRAME_RATE. start and end: times as FFmpeg reads them
// (parse_ffmpeg_time: seconds, or [HH:]MM:SS[.fraction]); the end must be later than the start
// (than zero without one). Each text is taken without its surrounding spaces, as it is stored.
TypedOptionProblems typed_option_problems(const QString &fps, const QString &start, const QString &end);

}  // namespace velmora
