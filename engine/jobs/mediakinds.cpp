/*
 * Classifies files by extension into image, video and audio sets, and offers the conversion
 * targets for each kind without the format the file already has. targets_for builds the target
 * list and default_target_for picks the first choice from it. extension_of yields the dotted
 * lower-case extension the sets are keyed by, and fmt_size writes byte counts for display.
 */
#include "engine/jobs/mediakinds.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora {

// Entries are lower-case with a leading dot, the form extension_of returns; lookups must use that
// form to match.
const QSet<QString> IMAGE_EXTS = {
    QStringLiteral(".avif"), QStringLiteral(".bmp"),  QStringLiteral(".gif"),  QStringLiteral(".heic"),
    QStringLiteral(".heif"), QStringLiteral(".ico"),  QStringLiteral(".jfif"), QStringLiteral(".jpg"),
    QStringLiteral(".jpeg"), QStringLiteral(".png"),  QStringLiteral(".svg"),  QStringLiteral(".tif"),
    QStringLiteral(".tiff"), QStringLiteral(".webp"),
};

const QSet<QString> VIDEO_EXTS = {
    QStringLiteral(".3gp"),  QStringLiteral(".avi"), QStringLiteral(".flv"),  QStringLiteral(".m2ts"),
    QStringLiteral(".m4v"),  QStringLiteral(".mkv"), QStringLiteral(".mov"),  QStringLiteral(".mp4"),
    QStringLiteral(".mpeg"), QStringLiteral(".mpg"), QStringLiteral(".mts"),  QStringLiteral(".ogv"),
    QStringLiteral(".ts"),   QStringLiteral(".vob"), QStringLiteral(".webm"), QStringLiteral(".wmv"),
};

const QSet<QString> AUDIO_EXTS = {
    QStringLiteral(".aac"),  QStringLiteral(".ac3"), QStringLiteral(".aif"), QStringLiteral(".aiff"),
    QStringLiteral(".flac"), QStringLiteral(".m4a"), QStringLiteral(".mp3"), QStringLiteral(".ogg"),
    QStringLiteral(".opus"), QStringLiteral(".wav"), QStringLiteral(".wma"),
};

namespace {

QStringList base_targets_for(const QString &ext)
{
    if (IMAGE_EXTS.contains(ext)) {
        return {QStringLiteral("PNG"), QStringLiteral("ICO"),  QStringLiteral("JPG"),
                QStringLiteral("GIF"), QStringLiteral("WEBP"), QStringLiteral("SVG")};
    }
    if (VIDEO_EXTS.contains(ext)) {
        return {QStringLiteral("MP4"),  QStringLiteral("AVI"),  QStringLiteral("MOV"), QStringLiteral("MKV"),
                QStringLiteral("WEBM"), QStringLiteral("GIF"),  QStringLiteral("MP3"), QStringLiteral("WAV"),
                QStringLiteral("OGG"),  QStringLiteral("FLAC"), QStringLiteral("AAC"), QStringLiteral("M4A")};
    }
    if (AUDIO_EXTS.contains(ext)) {
        return {QStringLiteral("MP4"),  QStringLiteral("AVI"), QStringLiteral("MOV"), QStringLiteral("MKV"),
                QStringLiteral("WEBM"), QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("OGG"),
                QStringLiteral("FLAC"), QStringLiteral("AAC"), QStringLiteral("M4A")};
    }
    // Unknown extension: a mixed list of image, video and audio targets.
    return {QStringLiteral("PNG"), QStringLiteral("ICO"), QStringLiteral("JPG"), QStringLiteral("SVG"),
            QStringLiteral("GIF"), QStringLiteral("MP4"), QStringLiteral("MP3"), QStringLiteral("WAV")};
}

}  // namespace

QStringList targets_for(const QString &ext)
{
    // Lower-cased so ".PNG" and ".png" give the same list.
    const QString lower = ext.toLower();
    QStringList targets = base_targets_for(lower);
    targets.erase(
        std::remove_if(targets.begin(), targets.end(),
                       [&lower](const QString &target) { return QLatin1Char('.') + target.toLower() == lower; }),
        targets.end());
    return targets;
}

QString default_target_for(const QString &ext)
{
    const QStringList targets = targets_for(ext);
    // Audio prefers MP3, then WAV: an ".mp3" input has MP3 removed, so WAV is chosen.
    if (AUDIO_EXTS.contains(ext.toLower())) {
        for (const QString &wanted : {QStringLiteral("MP3"), QStringLiteral("WAV")}) {
            if (targets.contains(wanted)) {
                return wanted;
            }
        }
    }
    // Never empty, since each base list has at least six entries and at most one is removed;
    // ".mp4" gives AVI here.
    return targets.constFirst();
}

QString fmt_size(qint64 bytes)
{
    // QString::number always writes a point, unlike QLocale::toString.
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        // 1536 bytes gives "1.5 KB"; from 1048576 bytes on it is MB with one decimal, so 5 GiB
        // shows as "5120.0 MB".
        return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QString extension_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A name whose only dot is the leading one (".bashrc") is hidden, not an extension.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // dot <= 0 covers no dot (-1) and a leading dot (0); "archive.tar.gz" gives ".gz" and "a.B"
    // gives ".b".
    return dot <= 0 ? QString() : name.mid(dot).toLower();
}

}  // namespace velmora
