#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace velmora {

// One picture request: the file as it is now (a changed file is another key) and the box.
struct PreviewKey
{
    QString path;
    QSize size;
    qint64 modified_ms = 0;
    qint64 file_bytes = 0;

    bool operator==(const PreviewKey &other) const;

    // The key of a file as it is on disk now; nothing when it cannot be looked at.
    static std::optional<PreviewKey> of(const QString &path, QSize size);
};

uint qHash(const PreviewKey &key, uint seed = 0);

// Finished pictures, least recently used dropped first once their pixels pass the budget.
// "No picture" is remembered too. Not thread-safe: the maker's thread only.
class PreviewCache final
{
public:
    explicit PreviewCache(qint64 budget_bytes);

    // The remembered picture (null for "no picture"), or nothing when it is not known.
    std::optional<QImage> find(const PreviewKey &key);
    void insert(const PreviewKey &key, const QImage &picture);

private:
    // QCache counts cost in int; kibibytes keep a budget of gigabytes within it.
    QCache<PreviewKey, QImage> _images;
};

}  // namespace velmora
