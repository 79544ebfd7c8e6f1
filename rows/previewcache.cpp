/*
 * Keys pictures by absolute path, requested box, modification time and byte size. It stores them
 * in a QCache whose cost unit is the kibibyte, so least recently used pictures are dropped by
 * their pixel memory.
 */
#include "rows/previewcache.h"

#include <QDateTime>
#include <QFileInfo>

#include <limits>

namespace velmora {

bool PreviewKey::operator==(const PreviewKey &other) const
{
    return path == other.path && size == other.size && modified_ms == other.modified_ms
        && file_bytes == other.file_bytes;
}

std::optional<PreviewKey> PreviewKey::of(const QString &path, QSize size)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    return PreviewKey {info.absoluteFilePath(), size, info.lastModified().toMSecsSinceEpoch(), info.size()};
}

uint qHash(const PreviewKey &key, uint seed)
{
    uint hash = ::qHash(key.path, seed);
    for (const qint64 part : {static_cast<qint64>(key.size.width()), static_cast<qint64>(key.size.height()),
                              key.modified_ms, key.file_bytes}) {
        // Folds each numeric part into the path's hash with multiplier 31.
        hash = hash * 31 + ::qHash(part, seed);
    }
    return hash;
}

PreviewCache::PreviewCache(qint64 budget_bytes)
    : _images(static_cast<int>(qBound<qint64>(1, budget_bytes / 1024, std::numeric_limits<int>::max())))
{
}

std::optional<QImage> PreviewCache::find(const PreviewKey &key)
{
    const QImage *picture = _images.object(key);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return *picture;
}

void PreviewCache::insert(const PreviewKey &key, const QImage &picture)
{
    // The added 1 gives every picture, even a null one, a cost of at least 1. For example, a
    // 100x100 ARGB32 image of 40000 bytes costs 1 + 39 = 40.
    const qint64 cost_kib = 1 + picture.sizeInBytes() / 1024;
    _images.insert(key, new QImage(picture), static_cast<int>(qMin<qint64>(cost_kib, std::numeric_limits<int>::max())));
}

}  // namespace velmora
