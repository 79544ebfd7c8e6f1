#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QDateTime;

namespace velmora {

// Where a run's archive goes: the output folder when one is given (trimmed), otherwise the
// folder of the first converted result (the first path of a split's "video||audio").
// Empty when neither is known.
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
    QString error;         // on failure, a description for "ZIP failed: "
    QStringList kept;      // packed files that could not be deleted afterwards
};

// Packs sources (Deflate, top-level entries) into archive_path and then deletes them. The
// archive is written beside its final name and renamed into place only when complete, so a
// failure leaves neither a partial archive nor a changed file of that name; the sources are
// deleted only after the closed archive has been read back and every entry matched its
// source's size and CRC, and a source changed since it was packed stays. Runs on any thread;
// progress(packed, total) is called on that thread; cancel, when set, stops it as a failure.
ZipOutcome write_zip_collection(const QString &archive_path, const QStringList &sources,
                                const std::function<void(int packed, int total)> &progress = {},
                                const std::atomic_bool *cancel = nullptr);

// Runs one ZIP collection at a time off the user-interface thread and reports on it.
class ZipCollector final : public QObject
{
    Q_OBJECT

public:
    explicit ZipCollector(QObject *parent);
    ~ZipCollector() override;  // stops a running collection and waits for it to end

    // Starts collecting the run's outputs into zip_location / zip_archive_name(now). False
    // when there is no location or a collection is still running: nothing starts then.
    bool start(const QString &output_dir, const QStringList &converted_results);
    // The same with an archive path and the files already chosen.
    bool start_with(const QString &archive_path, const QStringList &sources);

    void cancel();
    bool running() const;

signals:
    void progress(int packed, int total);
    // success: the archive's path ("ZIP created: {zip_path}"); failure: the description.
    void finished(bool success, const QString &archive_path_or_error);

private:
    void _on_done();

    QFutureWatcher<ZipOutcome> _watcher;
    std::shared_ptr<std::atomic_bool> _cancel;
};

}  // namespace velmora
