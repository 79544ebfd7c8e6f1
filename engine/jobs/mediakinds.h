#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora {

// Media kinds are decided by the extension alone: the file name from its last dot, dot
// included, compared in lower case. The three sets are disjoint.
extern const QSet<QString> IMAGE_EXTS;
extern const QSet<QString> VIDEO_EXTS;
extern const QSet<QString> AUDIO_EXTS;

// The target formats offered for an extension (any case, with its dot, possibly empty), in
// menu order. Never empty.
QStringList targets_for(const QString &ext);

// The target a file starts with, in a new row of the window and in velmora-cli without
// "--to": one of targets_for(ext) that works for any file of its kind. Audio gets MP3 (WAV
// for an MP3), as a video target needs a cover picture that most audio files lack; any other
// kind gets the first target offered.
QString default_target_for(const QString &ext);

// A byte count as the row's size text: "1023 B", "1.5 KB", "5120.0 MB". The decimal
// separator is always a point, whatever the user's locale.
QString fmt_size(qint64 bytes);

// The extension of a path as the sets hold it: from the last dot of the file name, lower case.
QString extension_of(const QString &path);

}  // namespace velmora
