#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// What the per-file options dialog offers for an input and a target, and the small
// conversions between the item's values and the dialog's controls. Pure, for table tests.
namespace velmora {

// Which fields the dialog builds, apart from the stream lists, which depend on the probe.
struct OptionsFields
{
    bool audio_video = false;  // volume, frame rate and trim
    bool ico_size = false;
    bool bg_color = false;
    bool gif_frame = false;
    bool bitrate = false;
    bool resolution = false;
    bool audio_bg = false;  // background of a video made from audio

    bool any_choice() const { return ico_size || bg_color || gif_frame || bitrate || resolution || audio_bg; }
};

// ext: the input's extension, lower case with its dot; fmt: the target, lower case ("mp4").
OptionsFields options_fields_for(const QString &ext, const QString &fmt);

// The volume slider's position for a stored volume (1.0 when none), 0 to 200.
int volume_percent(std::optional<double> volume);

// One entry of a stream list: its text and the value stored when it is chosen.
using StreamEntry = QPair<QString, QString>;

// "Default", then "Track n: <first 50 characters>..." for each audio stream line.
QList<StreamEntry> audio_stream_entries(const QStringList &lines);
// "None", "Default", then "Sub n: <first 50 characters>..." for each subtitle stream line.
QList<StreamEntry> sub_stream_entries(const QStringList &lines);

// The list position to show for a stored value; the first entry when the value names no entry.
int audio_stream_position(const std::optional<QString> &stored, int stream_count);
int sub_stream_position(const std::optional<QString> &stored, int stream_count);

extern const QStringList ICO_SIZES;
extern const QStringList BITRATES;
extern const QStringList RESOLUTIONS;

}  // namespace velmora
