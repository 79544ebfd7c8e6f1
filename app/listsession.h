#pragma once

#include "engine/jobs/mode.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QVector>

#include <optional>

namespace velmora {

// One listed file as the list keeps it between starts: its path and its options as the
// item-field table writes them (target included, as "fmt").
struct SavedRow
{
    QString path;
    QVector<QPair<QString, QString>> fields;

    bool operator==(const SavedRow &other) const { return path == other.path && fields == other.fields; }
};

struct SavedList
{
    Mode mode = Mode::Convert;
    QString output_dir;
    QVector<SavedRow> rows;

    bool operator==(const SavedList &other) const
    {
        return mode == other.mode && output_dir == other.output_dir && rows == other.rows;
    }
};

QByteArray saved_list_to_json(const SavedList &list);
// None for bytes that are no saved list; a row without a path, or with options that are not
// text, is left out.
std::optional<SavedList> saved_list_from_json(const QByteArray &bytes);

// Leaves out the rows whose file is gone (not a file any more) and says how many went.
int drop_missing_files(SavedList &list);

// Whether to offer the last list at start: only after a start that did not end normally (the
// running mark was still there), and only when that list held files.
bool offer_restore(bool ended_abnormally, const std::optional<SavedList> &last);

// Keeps the list in the user's data folder while the window runs: a running mark at start,
// the list written (atomically, off the user-interface thread) a moment after each change, and
// both removed when the window closes normally. A start that finds the mark still there
// followed a crash or a forced end.
class ListSession final : public QObject
{
    Q_OBJECT

public:
    // `folder`: where the mark and the list live (the user's data folder in the program).
    explicit ListSession(const QString &folder, QObject *parent = nullptr);
    ~ListSession() override;

    // Called once at start: the last list when it should be offered, with the files that
    // disappeared meanwhile already left out (*missing says how many). The last list is offered
    // once: a later start offers only what this run saves. Sets the running mark.
    std::optional<SavedList> begin(int *missing);
    // The list changed: written after a short pause, so a burst of changes writes once.
    void changed(const SavedList &list);
    // The window closes normally: pending writes end, the mark and the list go.
    void end_normally();

    static constexpr int PAUSE_MS = 500;

private:
    void _write_now();

    QString _folder;
    QTimer _pause;
    QThreadPool _writer;  // one thread: the writes land in the order they were asked for
    std::optional<SavedList> _pending;
};

}  // namespace velmora
