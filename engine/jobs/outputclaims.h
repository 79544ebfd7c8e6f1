#pragma once

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

namespace velmora {

// File names differ by case only where the file system tells them apart: not on Windows or
// macOS, yes elsewhere (x.PNG and x.png are two files on Linux).
Qt::CaseSensitivity file_name_case_sensitivity();

// The outputs of one run (a window batch, a single row started while nothing runs, one
// velmora-cli call) and the files listed for it. A job claims its output paths on its worker
// as soon as the engine has named them and before anything is written. A claim is refused
// when the output is one of the run's listed inputs (compared as files: another spelling, a
// link or a hard link of a listed file counts), or when a job of another owner holds it.
//
// Claims belong to jobs, and a job to an owner: the window's row (so a row run again during
// the batch takes its own earlier claim back) or, in velmora-cli, the job itself. Whoever
// produces a job's one result settles its claims: a job that succeeded keeps them for the
// rest of the run, one that failed or was cancelled gives back those it newly took, so
// another row may write that output after all. Safe to use from any thread.
class OutputClaims final
{
public:
    // Who claims: the job (unique within the run) and the owner it writes for.
    struct Claimant
    {
        quint64 job = 0;
        quint64 owner = 0;
    };

    enum class Refusal { None, ListedInput, OtherJob };

    struct Outcome
    {
        Refusal refusal = Refusal::None;
        QString path;  // the refused output, as passed in

        bool granted() const { return refusal == Refusal::None; }
    };

    // file_names: how this run compares names; tests pass the rule of another system.
    explicit OutputClaims(const QStringList &listed_inputs = {},
                          Qt::CaseSensitivity file_names = file_name_case_sensitivity());
    OutputClaims(const OutputClaims &) = delete;
    OutputClaims &operator=(const OutputClaims &) = delete;

    // Files listed after the run started (a row added and run on its own while the batch
    // goes on); files already given are skipped. Cheap on the calling thread: the files
    // themselves are looked at by the next claim.
    void add_inputs(const QStringList &paths);

    // Claims all paths or none. Claiming one path twice in one call counts as a clash.
    Outcome claim(const QStringList &paths, Claimant claimant);

    // The job has given its one result: on success its claims stay with its owner, otherwise
    // those it newly took are free again (an owner's claim kept from an earlier success stays).
    void settle(quint64 job, bool success);

    int size() const;

    // The comparison key of a path: absolute and cleaned, its folder resolved through links
    // when it exists, and case-folded where file names ignore case.
    static QString key_for(const QString &path, Qt::CaseSensitivity file_names);
    static QString key_for(const QString &path);  // with this system's file-name case rule

private:
    struct Entry
    {
        quint64 owner = 0;
        quint64 job = 0;  // the job that took it and has not settled yet; 0 once kept
    };

    // Called with the mutex held.
    void _index_waiting_inputs();
    bool _is_listed_input(const QString &path, const QString &key) const;

    const Qt::CaseSensitivity _file_names;
    // std::mutex rather than QMutex: QMutex waits inside Qt's library, where ThreadSanitizer
    // cannot see the hand-over between two workers claiming at once.
    mutable std::mutex _mutex;
    QHash<QString, Entry> _entries;  // by key
    QHash<quint64, QStringList> _unsettled;  // job -> keys it took and has not settled
    QSet<QString> _given_inputs;  // as passed in
    QStringList _waiting_inputs;  // given, not yet looked at
    QSet<QString> _input_keys;
    // Existing listed files by size: an output that exists is compared as a file only with
    // inputs of its size, so a run of thousands of rows never stats every input per claim.
    QMultiHash<qint64, QString> _inputs_by_size;
};

}  // namespace velmora
