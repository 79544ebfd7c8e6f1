/*
 * Implements the mutex-guarded text behind a FileItem's target format, the mapping from a FileItem
 * to a job's options, and the per-job tracker. SharedText and each Reader it hands out share one
 * State, so a value set on the row is what a reader sees on its next get(). The tracker holds the
 * cancel flag, progress callback, output register and claim owner.
 */
#include "engine/jobs/jobrecords.h"

#include "engine/jobs/outputclaims.h"

#include <QMutexLocker>

namespace velmora {

SharedText::SharedText(const QString &initial)
    : _state(std::make_shared<State>())
{
    _state->value = initial;
}

QString SharedText::get() const
{
    QMutexLocker lock(&_state->mutex);
    return _state->value;
}

void SharedText::set(const QString &value)
{
    QMutexLocker lock(&_state->mutex);
    _state->value = value;
}

SharedText::Reader SharedText::reader() const
{
    // The reader shares ownership of the state, so it stays valid after the SharedText is moved or
    // destroyed.
    return Reader(_state);
}

SharedText::Reader::Reader(std::shared_ptr<const State> state)
    : _state(std::move(state))
{
}

QString SharedText::Reader::get() const
{
    QMutexLocker lock(&_state->mutex);
    return _state->value;
}

ConversionOptions build_options(const FileItem &item)
{
    ConversionOptions options;
    // Compared lower-cased because fmt holds names like "PNG"; ico_size is passed only for ICO and
    // bg_color only for JPG or JPEG.
    const QString format = item.fmt.get().toLower();
    if (format == QLatin1String("ico")) {
        options.ico_size = item.ico_size;
    }
    if (format == QLatin1String("jpg") || format == QLatin1String("jpeg")) {
        options.bg_color = item.bg_color;
    }
    // Values equal to FileItem's defaults, frame 0, "192k" and "Original", stay absent so the
    // engine's own defaults apply.
    if (item.gif_frame != 0) {
        options.gif_frame = item.gif_frame;
    }
    if (item.bitrate != QLatin1String("192k")) {
        options.bitrate = item.bitrate;
    }
    if (item.resolution != QLatin1String("Original")) {
        options.resolution = item.resolution;
    }
    // "custom" without a path, and any mode other than custom or album, leaves audio_bg_mode
    // absent.
    if (item.audio_bg_mode == QLatin1String("custom") && !item.audio_bg_path.isEmpty()) {
        options.audio_bg_mode = QStringLiteral("custom");
        options.audio_bg_path = item.audio_bg_path;
    } else if (item.audio_bg_mode == QLatin1String("album")) {
        options.audio_bg_mode = QStringLiteral("album");
    }
    // Unset optionals become volume 1.0 and empty strings, the same values as a default
    // ConversionOptions.
    options.volume = item.volume.value_or(1.0);
    options.fps = item.fps.value_or(QString());
    options.audio_stream = item.audio_stream.value_or(QString());
    options.sub_stream = item.sub_stream.value_or(QString());
    options.start_time = item.start_time.value_or(QString());
    options.end_time = item.end_time.value_or(QString());
    return options;
}

quint64 JobTracker::next_id()
{
    static std::atomic<quint64> last {0};
    // fetch_add returns the previous value, so the first id is 1 and 0 is never issued, leaving 0
    // free to mean "own owner".
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

JobTracker::JobTracker()
    : JobTracker(ProgressCallback())
{
}

JobTracker::JobTracker(ProgressCallback progress_cb)
    : _progress_cb(std::move(progress_cb))
    , _job_id(next_id())
    , _claim_owner(_job_id)
{
}

void JobTracker::cancel()
{
    _cancelled.store(true, std::memory_order_release);
}

bool JobTracker::cancelled() const
{
    return _cancelled.load(std::memory_order_acquire);
}

bool JobTracker::has_progress_cb() const
{
    return static_cast<bool>(_progress_cb);
}

void JobTracker::report_progress(int percent, const QString &remaining) const
{
    if (_progress_cb) {
        _progress_cb(percent, remaining);
    }
}

void JobTracker::set_output_claims(std::shared_ptr<OutputClaims> claims, quint64 owner)
{
    _output_claims = std::move(claims);
    // owner 0 falls back to the job's own id, as in the constructor.
    _claim_owner = owner == 0 ? _job_id : owner;
}

const std::shared_ptr<OutputClaims> &JobTracker::output_claims() const
{
    return _output_claims;
}

}  // namespace velmora
