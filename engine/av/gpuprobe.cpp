/*
 * Finds which hardware H.264 encoder family works with the FFmpeg in use, and caches the answer
 * per resolved executable path under one mutex. detect_gpu lists FFmpeg's encoders, then tries a
 * one-frame test encode for each family in FAMILIES order that the listing names. The first family
 * whose test succeeds wins, and an empty answer is cached as well. _has_discrete_gpu and
 * choose_video_encoder both build on detect_gpu.
 */
#include "engine/av/gpuprobe.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/av/oneshotrun.h"
#include "platform/graphicscontrollers.h"
#include "platform/programlookup.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace velmora {

namespace {

QMutex g_cache_mutex;
// An empty value means the check ran and no family worked; it is kept so the test encodes are not
// repeated.
QHash<QString, QString> g_detected;  // resolved FFmpeg path → family (possibly empty)

const QStringList FAMILIES = {QStringLiteral("nvenc"), QStringLiteral("amf"), QStringLiteral("qsv")};

// Encodes a single 256x256 frame from lavfi's color source to the null muxer with h264_<family>,
// for example h264_nvenc. It counts as working only if it finishes within 60 s with exit code 0.
bool test_encode_works(const QString &ffmpeg, const QString &family)
{
    const OneShotRun run = run_one_shot(ffmpeg,
                                        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                         QStringLiteral("color=s=256x256"), QStringLiteral("-frames:v"),
                                         QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("h264_") + family,
                                         QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                                        ChildWindow::Hidden, ErrorChannel::Separate, 60000);
    return run.succeeded();
}

}  // namespace

QString detect_gpu()
{
    const QString ffmpeg = platform::find_program(get_ffmpeg_bin());
    if (ffmpeg.isEmpty()) {
        return {};
    }
    // One detection at a time: concurrent conversions wait for the first answer rather than
    // each starting its own test encodes.
    QMutexLocker lock(&g_cache_mutex);
    // The lock is held for the whole detection, test encodes included, and is released when the
    // function returns.
    const auto known = g_detected.constFind(ffmpeg);
    if (known != g_detected.constEnd()) {
        return known.value();
    }
    const OneShotRun listing = run_one_shot(ffmpeg, {QStringLiteral("-encoders")}, ChildWindow::Hidden);
    // A listing that did not finish returns empty without caching, so the next call tries again. A
    // listing that finished with a non-zero exit code is still searched.
    if (listing.status != OneShotRun::Status::Finished) {
        return {};
    }
    const QString encoders = QString::fromUtf8(listing.standard_output);
    QString found;
    for (const QString &family : FAMILIES) {
        // The family name is matched as a case-sensitive substring anywhere in the listing text.
        if (encoders.contains(family) && test_encode_works(ffmpeg, family)) {
            found = family;
            break;
        }
    }
    g_detected.insert(ffmpeg, found);
    return found;
}

void forget_detected_gpu()
{
    QMutexLocker lock(&g_cache_mutex);
    g_detected.clear();
}

// A detected "nvenc" or "amf" is enough on its own; "qsv" is not. Otherwise the controller names
// are searched for lowercase words, matched case-sensitively.
bool _has_discrete_gpu()
{
    const QString family = detect_gpu();
    if (family == QLatin1String("nvenc") || family == QLatin1String("amf")) {
        return true;
    }
    const QString names = platform::graphics_controller_names();
    for (const char *word : {"nvidia", "radeon", "rtx", "gtx"}) {
        if (names.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

QString choose_video_encoder(const EngineSettings &settings)
{
    if (!settings.gpu_accel) {
        return QStringLiteral("libx264");
    }
    const QString family = detect_gpu();
    // Any stored preference other than "Auto" is returned as is, without checking it against the
    // detected family.
    if (settings.preferred_encoder != QLatin1String("Auto")) {
        return settings.preferred_encoder;
    }
    // For example, "qsv" gives "h264_qsv", and an empty family gives "libx264".
    return family.isEmpty() ? QStringLiteral("libx264") : QStringLiteral("h264_") + family;
}

}  // namespace velmora
