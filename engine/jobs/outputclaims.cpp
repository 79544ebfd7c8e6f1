#include "engine/jobs/outputclaims.h"

#include "platform/samefile.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// canonical_folders, when given, remembers each folder's resolved form: the inputs of a run
// mostly share a few folders, and resolving one costs a system call per level.
QString key_with_folders(const QString &path, Qt::CaseSensitivity file_names,
                         QHash<QString, QString> *canonical_folders)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath()));
    // The folder through its links ("out" and a link to it are one folder); the file itself
    // usually does not exist yet, so its own name is taken as written.
    const QString folder = info.absolutePath();
    QString canonical_folder;
    if (canonical_folders == nullptr) {
        canonical_folder = QFileInfo(folder).canonicalFilePath();
    } else if (const auto known = canonical_folders->constFind(folder); known != canonical_folders->constEnd()) {
        canonical_folder = known.value();
    } else {
        canonical_folder = QFileInfo(folder).canonicalFilePath();
        canonical_folders->insert(folder, canonical_folder);
    }
    QString key =
        canonical_folder.isEmpty() ? info.absoluteFilePath() : QDir(canonical_folder).filePath(info.fileName());
    if (file_names == Qt::CaseInsensitive) {
        key = key.toCaseFolded();
    }
    return key;
}

}  // namespace

Qt::CaseSensitivity file_name_case_sensitivity()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

OutputClaims::OutputClaims(const QStringList &listed_inputs, Qt::CaseSensitivity file_names)
    : _file_names(file_names)
{
    add_inputs(listed_inputs);
}

QString OutputClaims::key_for(const QString &path, Qt::CaseSensitivity file_names)
{
    return key_with_folders(path, file_names, nullptr);
}

QString OutputClaims::key_for(const QString &path)
{
    return key_for(path, file_name_case_sensitivity());
}

void OutputClaims::add_inputs(const QStringList &paths)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    for (const QString &path : paths) {
        if (!_given_inputs.contains(path)) {
            _given_inputs.insert(path);
            _waiting_inputs.append(path);
        }
    }
}

void OutputClaims::_index_waiting_inputs()
{
    if (_waiting_inputs.isEmpty()) {
        return;
    }
    QHash<QString, QString> canonical_folders;
    for (const QString &input : qAsConst(_waiting_inputs)) {
        _input_keys.insert(key_with_folders(input, _file_names, &canonical_folders));
        const QFileInfo info(input);
        if (info.isFile()) {
            _inputs_by_size.insert(info.size(), info.absoluteFilePath());
        }
    }
    _waiting_inputs.clear();
}

bool OutputClaims::_is_listed_input(const QString &path, const QString &key) const
{
    if (_input_keys.contains(key)) {
        return true;
    }
    // Another name of a listed file: a link to it, a hard link, a spelling only the file
    // system equates. Only an existing output can be one.
    const QFileInfo info(path);
    if (!info.isFile()) {
        return false;
    }
    const auto candidates = _inputs_by_size.equal_range(info.size());
    for (auto candidate = candidates.first; candidate != candidates.second; ++candidate) {
        if (platform::same_file(path, candidate.value())) {
            return true;
        }
    }
    return false;
}

OutputClaims::Outcome OutputClaims::claim(const QStringList &paths, Claimant claimant)
{
    QStringList keys;
    keys.reserve(paths.size());
    for (const QString &path : paths) {
        keys << key_for(path, _file_names);
    }
    const std::lock_guard<std::mutex> lock(_mutex);
    _index_waiting_inputs();
    for (int index = 0; index < keys.size(); ++index) {
        if (_is_listed_input(paths.at(index), keys.at(index))) {
            return {Refusal::ListedInput, paths.at(index)};
        }
    }
    for (int index = 0; index < keys.size(); ++index) {
        const auto held = _entries.constFind(keys.at(index));
        if ((held != _entries.constEnd() && held->owner != claimant.owner) || keys.indexOf(keys.at(index)) != index) {
            return {Refusal::OtherJob, paths.at(index)};
        }
    }
    for (const QString &key : qAsConst(keys)) {
        const auto held = _entries.find(key);
        if (held == _entries.end()) {
            _entries.insert(key, {claimant.owner, claimant.job});
            _unsettled[claimant.job].append(key);
        } else if (held->job != 0 && held->job != claimant.job) {
            // An earlier job of this owner that has not settled (cancelled, still ending) hands
            // the claim over, so that its failure cannot free what this job now writes.
            _unsettled[held->job].removeOne(key);
            held->job = claimant.job;
            _unsettled[claimant.job].append(key);
        }
    }
    return {};
}

void OutputClaims::settle(quint64 job, bool success)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const QStringList keys = _unsettled.take(job);
    for (const QString &key : keys) {
        const auto held = _entries.find(key);
        if (held == _entries.end() || held->job != job) {
            continue;
        }
        if (success) {
            held->job = 0;
        } else {
            _entries.erase(held);
        }
    }
}

int OutputClaims::size() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_entries.size());
}

}  // namespace velmora
