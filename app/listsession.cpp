/*
 * Keeps the window's file list on disk between starts and tells, at the next start, whether the
 * last run ended without a normal close. begin looks for the running mark, reads and deletes the
 * last list, drops rows whose files are gone, and then sets the mark again. changed stores the
 * newest list and restarts a single-shot pause timer. When the timer fires, the pending list is
 * turned into JSON and handed to a one-thread pool, which writes it atomically. end_normally stops
 * the timer, drops the pending list, waits for the writer and removes both files. The JSON carries
 * a version number, and reading refuses any other version.
 */
#include "app/listsession.h"

#include "engine/picture/atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace velmora {

namespace {

const QString LIST_FILE = QStringLiteral("last-list.json");
const QString RUNNING_MARK = QStringLiteral("running");
constexpr int FORMAT_VERSION = 1;
constexpr int CLOSE_WAIT_MS = 3000;

// A list that cannot be written leaves the last one that could: the session is a safety net,
// never a reason to interrupt the user.
void write_atomically(const QString &path, const QByteArray &bytes)
{
    try {
        write_file_atomically(path, bytes);
    } catch (const std::exception &) {
    }
}

}  // namespace

QByteArray saved_list_to_json(const SavedList &list)
{
    QJsonArray rows;
    for (const SavedRow &row : list.rows) {
        QJsonObject fields;
        for (const auto &[key, text] : row.fields) {
            fields.insert(key, text);
        }
        rows.append(QJsonObject {{QStringLiteral("path"), row.path}, {QStringLiteral("fields"), fields}});
    }
    return QJsonDocument(QJsonObject {{QStringLiteral("version"), FORMAT_VERSION},
                                      {QStringLiteral("mode"), mode_text(list.mode)},
                                      {QStringLiteral("output_dir"), list.output_dir},
                                      {QStringLiteral("rows"), rows}})
        .toJson(QJsonDocument::Compact);
}

std::optional<SavedList> saved_list_from_json(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject object = document.object();
    // Bytes that are empty or not JSON give a document that is not an object, and its object() is
    // empty, so the version reads 0; both cases return none, as does a newer or older format.
    if (!document.isObject() || object.value(QStringLiteral("version")).toInt() != FORMAT_VERSION) {
        return std::nullopt;
    }
    SavedList list;
    // A missing or unknown mode text does not refuse the list: it falls back to Convert.
    list.mode = mode_from_text(object.value(QStringLiteral("mode")).toString()).value_or(Mode::Convert);
    list.output_dir = object.value(QStringLiteral("output_dir")).toString();
    const QJsonArray rows = object.value(QStringLiteral("rows")).toArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        SavedRow saved;
        saved.path = row.value(QStringLiteral("path")).toString();
        const QJsonObject fields = row.value(QStringLiteral("fields")).toObject();
        // A row value that is not an object yields an empty path and is dropped here. The loop
        // then stops at the first option that is not a string, and that half-filled row is thrown
        // away below.
        bool readable = !saved.path.isEmpty();
        for (auto field = fields.begin(); readable && field != fields.end(); ++field) {
            readable = field.value().isString();
            saved.fields.append({field.key(), field.value().toString()});
        }
        if (readable) {
            list.rows.append(saved);
        }
    }
    return list;
}

int drop_missing_files(SavedList &list)
{
    // remove_if moves the surviving rows to the front in their order, and the tail's length is the
    // count. Example: with 5 rows of which 2 are gone, `gone` ends 2 short of the end, so missing
    // is 2 and those 2 are erased.
    const auto gone = std::remove_if(list.rows.begin(), list.rows.end(),
                                     [](const SavedRow &row) { return !QFileInfo(row.path).isFile(); });
    const int missing = static_cast<int>(list.rows.end() - gone);
    list.rows.erase(gone, list.rows.end());
    return missing;
}

bool offer_restore(bool ended_abnormally, const std::optional<SavedList> &last)
{
    return ended_abnormally && last && !last->rows.isEmpty();
}

ListSession::ListSession(const QString &folder, QObject *parent)
    : QObject(parent)
    , _folder(folder)
{
    _writer.setMaxThreadCount(1);
    _pause.setSingleShot(true);
    _pause.setInterval(PAUSE_MS);
    // Each changed() restarts this timer, so a burst of changes closer together than PAUSE_MS ends
    // in a single write.
    connect(&_pause, &QTimer::timeout, this, [this] { _write_now(); });
}

ListSession::~ListSession()
{
    // Waits at most 3 s for a write already handed to the pool; a list still waiting in the pause
    // timer is not written.
    _writer.waitForDone(CLOSE_WAIT_MS);
}

std::optional<SavedList> ListSession::begin(int *missing)
{
    // The folder may not exist on a first start; without it, neither the mark nor the list could
    // be written.
    QDir().mkpath(_folder);
    const QDir folder(_folder);
    const bool ended_abnormally = folder.exists(RUNNING_MARK);
    std::optional<SavedList> last;
    QFile file(folder.filePath(LIST_FILE));
    // The mark is looked for before this start writes its own, so it can only come from an earlier
    // run.
    if (ended_abnormally && file.open(QIODevice::ReadOnly)) {
        last = saved_list_from_json(file.readAll());
    }
    // Offered once: a restored list is written again by the window's next change.
    file.close();
    // The file is removed even when it was not read, so a list left behind by a normal run is
    // never offered later.
    file.remove();
    const int gone = last ? drop_missing_files(*last) : 0;
    if (missing != nullptr) {
        *missing = gone;
    }
    // The mark is empty: only its presence counts.
    write_atomically(folder.filePath(RUNNING_MARK), QByteArray());
    return offer_restore(ended_abnormally, last) ? last : std::nullopt;
}

void ListSession::changed(const SavedList &list)
{
    _pending = list;
    _pause.start();
}

void ListSession::_write_now()
{
    if (!_pending) {
        return;
    }
    const QByteArray bytes = saved_list_to_json(*_pending);
    // Cleared so that a timeout with no new change writes nothing.
    _pending.reset();
    const QString path = QDir(_folder).filePath(LIST_FILE);
    // The path and bytes are captured by value, so the worker writes its own copy while the
    // user-interface thread goes on.
    _writer.start([path, bytes] { write_atomically(path, bytes); });
}

void ListSession::end_normally()
{
    // The timer is stopped and the pending list dropped before the wait, so nothing new is queued.
    // The wait comes before the removal, so a late write cannot bring the list back after it is
    // deleted.
    _pause.stop();
    _pending.reset();
    _writer.waitForDone(CLOSE_WAIT_MS);
    const QDir folder(_folder);
    QFile::remove(folder.filePath(LIST_FILE));
    QFile::remove(folder.filePath(RUNNING_MARK));
}

}  // namespace velmora
