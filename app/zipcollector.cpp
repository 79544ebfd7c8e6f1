#include "app/zipcollector.h"

#include "engine/naming/outputpaths.h"
#include "platform/removefile.h"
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
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QtConcurrent>

#include <vector>

namespace velmora {

namespace {

constexpr qint64 BLOCK_BYTES = 1 << 20;
// Entries at or above this size need the ZIP64 extension.
constexpr qint64 ZIP64_FROM_BYTES = 0xFFFFFFFFLL;
// General purpose bit 11: the entry's name is UTF-8.
constexpr quint16 UTF8_NAME_FLAG = 0x0800;

QStringList result_paths(const QString &result)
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

// The archive while it is written: a new file of a unique name beside the final one, removed
// again unless it becomes the archive. It is created as any new file is (0666 less the umask on
// Unix), so the archive moved into place can be shared like the outputs it holds; a private
// temporary file would leave it to its owner alone.
class PartFile
{
public:
    PartFile() = default;
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;
    ~PartFile()
    {
        if (!_path.isEmpty()) {
            platform::remove_file(_path);
        }
    }

    QString create(const QString &target)
    {
        QFile file;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString candidate = target + QLatin1Char('.')
                + QString::number(QRandomGenerator::global()->generate() % 0x1000000, 16) + QStringLiteral(".part");
            file.setFileName(candidate);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                _path = candidate;
                return {};
            }
            if (!QFileInfo::exists(candidate)) {
                break;
            }
        }
        return file.errorString();
    }

    QString path() const { return _path; }
    void release() { _path.clear(); }  // it is the archive now

private:
    QString _path;
};

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel != nullptr && cancel->load();
}

QString zip_error(const QString &what, int code)
{
    return what + QStringLiteral(" (zip error ") + QString::number(code) + QLatin1Char(')');
}

// Copies one source into a new Deflate entry, computing its CRC on the way.
QString pack_one(QuaZip &zip, Packed &packed, const std::atomic_bool *cancel)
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
        return zip_error(QStringLiteral("Cannot add ") + packed.entry, entry.getZipError());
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
            return zip_error(QStringLiteral("Cannot write ") + packed.entry, entry.getZipError());
        }
    }
    entry.close();
    if (entry.getZipError() != ZIP_OK) {
        return zip_error(QStringLiteral("Cannot write ") + packed.entry, entry.getZipError());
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
    // The names were written in UTF-8: read them so whatever the locale's code page is.
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        return zip_error(QStringLiteral("Cannot read the archive back"), zip.getZipError());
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
        if (info.name != expected.entry || (info.flags & UTF8_NAME_FLAG) == 0
            || static_cast<qint64>(info.uncompressedSize) != expected.size || info.crc != expected.crc) {
            return QStringLiteral("The archive's copy of ") + expected.entry + QStringLiteral(" differs from the file");
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) {
            return zip_error(QStringLiteral("Cannot read back ") + expected.entry, entry.getZipError());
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
        return zip_error(QStringLiteral("The archive cannot be read back"), zip.getZipError());
    }
    zip.close();
    return {};
}

}  // namespace

QString zip_location(const QString &output_dir, const QStringList &converted_results)
{
    const QString folder = output_dir.trimmed();
    // A relative folder lies inside each input's folder, as the jobs made it, not in the
    // program's working folder: the first result shows where.
    if (!folder.isEmpty() && QDir::isAbsolutePath(QDir::fromNativeSeparators(folder))) {
        return folder;
    }
    for (const QString &result : converted_results) {
        const QStringList paths = result_paths(result);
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
        for (const QString &path : result_paths(result)) {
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
        const SplitPath split = split_ext(name);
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
    PartFile part;
    const QString create_error = part.create(target.absoluteFilePath());
    if (!create_error.isEmpty()) {
        return failure(QStringLiteral("Cannot create the archive in ") + QDir::toNativeSeparators(target.absolutePath())
                       + QStringLiteral(": ") + create_error);
    }

    std::vector<Packed> packed;
    packed.reserve(static_cast<std::size_t>(sources.size()));
    bool zip64 = false;
    for (int index = 0; index < sources.size(); ++index) {
        packed.push_back({sources.at(index), entries.at(index), 0, {}, 0});
        zip64 = zip64 || QFileInfo(sources.at(index)).size() >= ZIP64_FROM_BYTES;
    }
    {
        QuaZip zip(part.path());
        zip.setZip64Enabled(zip64);
        // Names in the locale's code page come out garbled on another system, and on Windows
        // a name outside its code page would not even read back: UTF-8, flagged as such.
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate)) {
            return failure(zip_error(QStringLiteral("Cannot create the archive"), zip.getZipError()));
        }
        for (std::size_t index = 0; index < packed.size(); ++index) {
            const QString error = pack_one(zip, packed[index], cancel);
            if (!error.isEmpty()) {
                return failure(error);
            }
            if (progress) {
                progress(static_cast<int>(index) + 1, static_cast<int>(packed.size()));
            }
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK) {
            return failure(zip_error(QStringLiteral("Cannot finish the archive"), zip.getZipError()));
        }
    }
    const QString mismatch = verify(part.path(), packed, cancel);
    if (!mismatch.isEmpty()) {
        return failure(mismatch);
    }
    // The last moment a stop leaves everything as it was; once the archive is in place, the
    // files it holds go as in any finished collection.
    if (cancelled(cancel)) {
        return failure(QStringLiteral("Cancelled"));
    }
    QString rename_error;
    if (!platform::replace_file(part.path(), target.absoluteFilePath(), &rename_error)) {
        return failure(QStringLiteral("Cannot save ") + QDir::toNativeSeparators(target.absoluteFilePath())
                       + QStringLiteral(": ") + rename_error);
    }
    part.release();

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

ZipCollector::ZipCollector(QObject *parent)
    : QObject(parent)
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
    _waiting.append({location, converted_results});
    if (!_busy) {
        _start_next();
    }
    return true;
}

void ZipCollector::_start_next()
{
    if (_waiting.isEmpty()) {
        return;
    }
    const Request request = _waiting.takeFirst();
    QDateTime when = QDateTime::currentDateTime();
    QString archive_path;
    do {
        archive_path = QFileInfo(QDir(request.location).filePath(zip_archive_name(when))).absoluteFilePath();
        when = when.addSecs(1);
    } while (archive_path == _last_archive);
    _last_archive = archive_path;
    const QStringList sources = zip_sources(request.converted_results);

    _busy = true;
    _cancel = std::make_shared<std::atomic_bool>(false);
    const std::shared_ptr<std::atomic_bool> cancel = _cancel;
    // The collector outlives the work (its destructor waits), so the worker may post to it.
    const auto report = [this](int packed, int total) {
        QMetaObject::invokeMethod(
            this, [this, packed, total] { emit progress(packed, total); }, Qt::QueuedConnection);
    };
    emit progress(0, static_cast<int>(sources.size()));
    _watcher.setFuture(QtConcurrent::run([archive_path, sources, report, cancel] {
        return write_zip_collection(archive_path, sources, report, cancel.get());
    }));
}

void ZipCollector::cancel()
{
    _waiting.clear();
    if (_cancel) {
        _cancel->store(true);
    }
}

bool ZipCollector::running() const
{
    return _busy || !_waiting.isEmpty();
}

void ZipCollector::_on_done()
{
    const ZipOutcome outcome = _watcher.result();
    _busy = false;
    const QPointer<ZipCollector> self(this);
    emit finished(outcome.success, outcome.success ? outcome.archive_path : outcome.error);
    // A receiver may have started the next one itself.
    if (self && !_busy) {
        _start_next();
    }
}

}  // namespace velmora
