#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QDateTime;

namespace velmora {

// Where a run's archive goes: the output folder when an absolute one is given (trimmed),
// otherwise (none, or a relative one, which lies inside each input's folder) the folder of the
// first converted result (the first path of a split's "video||audio"). Empty when there is no
// result.
QString zip_location(const QString &output_dir, const QStringList &converted_results);

// "converted_YYYYMMDD_HHMMSS.zip" for the given local time.
QString zip_archive_name(const QDateTime &when);

// The files to pack, in result order: both paths of a split result, only files that exist,
// each file once however it is spelled.
QStringList zip_sources(const QStringList &converted_results);

// One top-level entry name per source: the file's own name, and for a later file of the
// same name (compared without case, as extractors on Windows would) "name (2).ext",
// "name (3).ext"...
QStringList zip_entry_names(const QStringList &sources);

struct ZipOutcome
{
    bool success = false;
    QString archive_path;  // on success
    QString error;  // on failure, a description for "ZIP failed: "
    QStringList kept;  // packed files that could not be deleted afterwards
};

// Packs sources (Deflate, top-level entries named in UTF-8 with the UTF-8 flag set) into
// archive_path and then deletes them. The archive is written beside its final name and renamed
// into place only when complete, with the permissions of any new file, so a failure leaves
// neither a partial archive nor a changed file of that name; the sources are deleted only after
// the closed archive has been read back and every entry matched its source's name, size and
// CRC, and a source changed since it was packed stays. Runs on any thread; progress(packed,
// total) is called on that thread; cancel, when set before the archive is in place, stops it
// as a failure that deletes nothing.
ZipOutcome write_zip_collection(const QString &archive_path, const QStringList &sources,
                                const std::function<void(int packed, int total)> &progress = {},
                                const std::atomic_bool *cancel = nullptr);

// Runs ZIP collections off the user-interface thread, one at a time, and reports on each: a
// collection asked for while another is being written waits for it, so every run gets its
// archive.
class ZipCollector final : public QObject
{
    Q_OBJECT

public:
    explicit ZipCollector(QObject *parent);
    ~ZipCollector() override;  // stops as cancel() does and waits for the running one to end

    // Collects one run's outputs into zip_location / zip_archive_name(time it starts), now or
    // after the collections before it. False when there is no location: nothing is queued.
    bool start(const QString &output_dir, const QStringList &converted_results);

    // Stops the running collection and drops the waiting ones: no archive is left and no
    // source is deleted, unless the archive was already in place.
    void cancel();
    // A collection is being written or waits for its turn.
    bool running() const;

signals:
    // progress(0, total) when a collection starts, then once per packed file.
    void progress(int packed, int total);
    // success: the archive's path ("ZIP created: {zip_path}"); failure: the description.
    void finished(bool success, const QString &archive_path_or_error);

private:
    struct Request
    {
        QString location;
        QStringList converted_results;
    };

    void _start_next();
    void _on_done();

    QFutureWatcher<ZipOutcome> _watcher;
    std::shared_ptr<std::atomic_bool> _cancel;
    QList<Request> _waiting;
    // Set from the start of a collection until its end is reported; the watcher's own state
    // turns false before its finished signal arrives.
    bool _busy = false;
    // The archive written last: a collection starting within the same second into the same
    // folder takes the next second's name instead of replacing it.
    QString _last_archive;
};

}  // namespace velmora
