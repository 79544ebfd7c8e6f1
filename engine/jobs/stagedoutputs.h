#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// The files one job writes. Each output is first written under a temporary name of its own
// beside its final place and moved there, through the platform's replace, only when the whole
// job has succeeded; a file at a final path is therefore never touched by a job that fails or
// is cancelled, nor by the late clean-up of a job cancelled while its re-run already writes.
// Every temporary name is reserved by creating the file empty (FFmpeg's "-y" then writes over
// it), so no other job, no re-run and no existing file, a listed input included, can ever share
// it. Whatever was not moved into place, and every scratch file, is removed when the object
// goes away. One object belongs to one job on one thread.
class StagedOutputs final
{
public:
    StagedOutputs() = default;
    ~StagedOutputs();
    StagedOutputs(const StagedOutputs &) = delete;
    StagedOutputs &operator=(const StagedOutputs &) = delete;

    // The path to write final_path under: hidden, beside it, and ending in its extension so
    // FFmpeg still picks the muxer from the name. Empty, with the system's reason in
    // error_text, when no file can be created in that folder.
    QString stage(const QString &final_path, QString *error_text);

    // A working file of the job (a list, an extracted picture) beside final_path whose name
    // ends in ending (".list.txt"); removed when the object goes away, whatever the outcome.
    QString scratch(const QString &final_path, const QString &ending, QString *error_text);

    // Moves every staged output to its final path, in the order staged. On failure gives
    // false and "Cannot write <final path>: <reason>"; outputs moved before it stay moved.
    bool commit(QString *error_text);

private:
    struct Output
    {
        QString temporary;
        QString final;
    };

    QString reserve(const QString &final_path, const QString &ending, QString *error_text);

    std::vector<Output> _outputs;
    QStringList _scratch;
};

// The temporary name for final_path: "." + its file name + ".part-" + tag + ending, in its
// folder; a very long file name is shortened so the result still fits the file system's
// limit on a name. Pure.
QString temporary_path(const QString &final_path, const QString &tag, const QString &ending);

}  // namespace velmora
