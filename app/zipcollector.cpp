#include "app/zipcollector.h"

#include "engine/naming/outputpaths.h"
#include "platform/replacefile.h"

#include <quazip/quacrc32.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QtConcurrent>

#include <vector>

namespace velmora {

namespace {

constexpr qint64 BLOCK_BYTES = 1 << 20;
// Entries at or above this size need the ZIP64 extension.
constexpr qint64 ZIP64_FROM_BYTES = 0xFFFFFFFFLL;

QStringList resultPaths(const QString &result)
{
    return result.split(QStringLiteral("||"), Qt::SkipEmptyParts);
}

struct Packed
{
    QString source;
    QString entry;
    qint64 size = 0;
    QDateTime modified;
    quint32 crc = 0;
};

ZipOutcome failure(const QString &error)
{
    ZipOutcome outcome;
    outcome.error = error;
    return outcome;
}

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel != nullptr && cancel->load();
}

QString zipError(const QString &what, int code)
{
    return what + QStringLiteral(" (zip error ") + QString::number(code) + QLatin1Char(')');
}

// Copies one source into a new Deflate entry, computing its CRC on the way.
QString packOne(QuaZip &zip, Packed &packed, const std::atomic_bool *cancel)
{
    QFile source(packed.source);
    if (!source.open(QIODevice::ReadOnly)) {
        return QDir::toNativeSeparators(packed.source) + QStringLiteral(": ") + source.errorString();
    }
    const QFileInfo info(packed.source);
    packed.size = info.size();
    packed.modified = info.lastModified();
    QuaZipFile entry(&zip);
    QuaZipNewInfo new_info(packed.entry, packed.source);
    if (!entry.open(QIODevice::WriteOnly, new_info, nullptr, 0, Z_DEFLATED)) {
        return zipError(QStringLiteral("Cannot add ") + packed.entry, entry.getZipError());
    }
    QuaCrc32 crc;
    qint64 copied = 0;
    while (!source.atEnd()) {
        if (cancelled(cancel)) {
            return QStringLiteral("Cancelled");
        }
        const QByteArray block = source.read(BLOCK_BYTES);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            return QDir::toNativeSeparators(packed.source) + QStringLiteral(": ") + source.errorString();
        }
        crc.update(block);
        copied += block.size();
        if (entry.write(block) != block.size()) {
            return zipError(QStringLiteral("Cannot write ") + packed.entry, entry.getZipError());
        }
    }
    entry.close();
    if (entry.getZipError() != ZIP_OK) {
        return zipError(QStringLiteral("Cannot write ") + packed.entry, entry.getZipError());
    }
    if (copied != packed.size) {
        return QDir::toNativeSeparators(packed.source) + QStringLiteral(" changed while it was packed");
    }
    packed.crc = crc.value();
    return {};
}

// Reads the closed archive back: the entries, in order, with their names, sizes and CRCs,
// and every entry's data decompressed and checked against the CRC it was stored with.
QString verify(const QString &archive, const std::vector<Packed> &packed, const std::atomic_bool *cancel)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) {
        return zipError(QStringLiteral("Cannot read the archive back"), zip.getZipError());
    }
    if (zip.getEntriesCount() != static_cast<int>(packed.size())) {
        return QStringLiteral("The archive does not hold every file");
    }
    std::size_t index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        QuaZipFileInfo64 info;
        if (index >= packed.size() || !zip.getCurrentFileInfo(&info)) {
            return QStringLiteral("The archive cannot be read back");
        }
        const Packed &expected = packed.at(index);
        if (info.name != expected.entry || static_cast<qint64>(info.uncompressedSize) != expected.size
            || info.crc != expected.crc) {
            return QStringLiteral("The archive's copy of ") + expected.entry + QStringLiteral(" differs from the file");
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) {
            return zipError(QStringLiteral("Cannot read back ") + expected.entry, entry.getZipError());
        }
        QuaCrc32 crc;
        qint64 read = 0;
        for (;;) {
            if (cancelled(cancel)) {
                return QStringLiteral("Cancelled");
            }
            const QByteArray block = entry.read(BLOCK_BYTES);
            if (block.isEmpty()) {
                break;
            }
            crc.update(block);
            read += block.size();
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK || read != expected.size || crc.value() != expected.crc) {
            return QStringLiteral("The archive's copy of ") + expected.entry + QStringLiteral(" is damaged");
        }
    }
    if (zip.getZipError() != UNZ_OK || index != packed.size()) {
        return zipError(QStringLiteral("The archive cannot be read back"), zip.getZipError());
    }
    zip.close();
    return {};
}

}  // namespace

QString zip_location(const QString &output_dir, const QStringList &converted_results)
{
    const QString folder = output_dir.trimmed();
    if (!folder.isEmpty()) {
        return folder;
    }
    for (const QString &result : converted_results) {
        const QStringList paths = resultPaths(result);
        if (!paths.isEmpty()) {
            return QFileInfo(paths.constFirst()).absolutePath();
        }
    }
    return {};
}

QString zip_archive_name(const QDateTime &when)
{
    return QStringLiteral("converted_") + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".zip");
}

QStringList zip_sources(const QStringList &converted_results)
{
    QStringList sources;
    QSet<QString> seen;
    for (const QString &result : converted_results) {
        for (const QString &path : resultPaths(result)) {
            const QFileInfo info(path);
            if (!info.isFile()) {
                continue;
            }
            const QString key = info.canonicalFilePath();
            if (!seen.contains(key)) {
                seen.insert(key);
                sources << info.absoluteFilePath();
            }
        }
    }
    return sources;
}

QStringList zip_entry_names(const QStringList &sources)
{
    QStringList names;
    QSet<QString> used;
    for (const QString &source : sources) {
        const QString name = QFileInfo(source).fileName();
        QString candidate = name;
        const SplitPath split = _split_ext(name);
        for (int number = 2; used.contains(candidate.toCaseFolded()); ++number) {
            candidate = split.root + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')') + split.ext;
        }
        used.insert(candidate.toCaseFolded());
        names << candidate;
    }
    return names;
}

ZipOutcome write_zip_collection(const QString &archive_path, const QStringList &sources,
                                const std::function<void(int packed, int total)> &progress,
                                const std::atomic_bool *cancel)
{
    if (sources.isEmpty()) {
        return failure(QStringLiteral("None of the converted files exists any more."));
    }
    const QStringList entries = zip_entry_names(sources);
    const QFileInfo target(archive_path);
    // A unique name beside the archive; removed again unless it becomes the archive.
    QTemporaryFile part(target.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    if (!part.open()) {
        return failure(QStringLiteral("Cannot create the archive in ") + QDir::toNativeSeparators(target.absolutePath())
                       + QStringLiteral(": ") + part.errorString());
    }
    part.close();

    std::vector<Packed> packed;
    packed.reserve(static_cast<std::size_t>(sources.size()));
    bool zip64 = false;
    for (int index = 0; index < sources.size(); ++index) {
        packed.push_back({sources.at(index), entries.at(index), 0, {}, 0});
        zip64 = zip64 || QFileInfo(sources.at(index)).size() >= ZIP64_FROM_BYTES;
    }
    {
        QuaZip zip(part.fileName());
        zip.setZip64Enabled(zip64);
        if (!zip.open(QuaZip::mdCreate)) {
            return failure(zipError(QStringLiteral("Cannot create the archive"), zip.getZipError()));
        }
        for (std::size_t index = 0; index < packed.size(); ++index) {
            const QString error = packOne(zip, packed[index], cancel);
            if (!error.isEmpty()) {
                return failure(error);
            }
            if (progress) {
                progress(static_cast<int>(index) + 1, static_cast<int>(packed.size()));
            }
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK) {
            return failure(zipError(QStringLiteral("Cannot finish the archive"), zip.getZipError()));
        }
    }
    const QString mismatch = verify(part.fileName(), packed, cancel);
    if (!mismatch.isEmpty()) {
        return failure(mismatch);
    }
    QString rename_error;
    if (!platform::replace_file(part.fileName(), target.absoluteFilePath(), &rename_error)) {
        return failure(QStringLiteral("Cannot save ") + QDir::toNativeSeparators(target.absoluteFilePath())
                       + QStringLiteral(": ") + rename_error);
    }
    part.setAutoRemove(false);

    ZipOutcome outcome;
    outcome.success = true;
    outcome.archive_path = target.absoluteFilePath();
    for (const Packed &file : packed) {
        // A file written again since it was packed is not the file the archive holds.
        const QFileInfo now(file.source);
        if (now.size() != file.size || now.lastModified() != file.modified || !QFile::remove(file.source)) {
            outcome.kept << file.source;
        }
    }
    return outcome;
}

ZipCollector::ZipCollector(QObject *parent) : QObject(parent)
{
    connect(&_watcher, &QFutureWatcher<ZipOutcome>::finished, this, &ZipCollector::_on_done);
}

ZipCollector::~ZipCollector()
{
    cancel();
    _watcher.waitForFinished();
}

bool ZipCollector::start(const QString &output_dir, const QStringList &converted_results)
{
    const QString location = zip_location(output_dir, converted_results);
    if (location.isEmpty()) {
        return false;
    }
    return start_with(QDir(location).filePath(zip_archive_name(QDateTime::currentDateTime())),
                      zip_sources(converted_results));
}

bool ZipCollector::start_with(const QString &archive_path, const QStringList &sources)
{
    if (running()) {
        return false;
    }
    _cancel = std::make_shared<std::atomic_bool>(false);
    const std::shared_ptr<std::atomic_bool> cancel = _cancel;
    // The collector outlives the work (its destructor waits), so the worker may post to it.
    const auto report = [this](int packed, int total) {
        QMetaObject::invokeMethod(this, [this, packed, total] { emit progress(packed, total); }, Qt::QueuedConnection);
    };
    _watcher.setFuture(QtConcurrent::run([archive_path, sources, report, cancel] {
        return write_zip_collection(archive_path, sources, report, cancel.get());
    }));
    return true;
}

void ZipCollector::cancel()
{
    if (_cancel) {
        _cancel->store(true);
    }
}

bool ZipCollector::running() const
{
    return _watcher.isRunning();
}

void ZipCollector::_on_done()
{
    const ZipOutcome outcome = _watcher.result();
    emit finished(outcome.success, outcome.success ? outcome.archive_path : outcome.error);
}

}  // namespace velmora
