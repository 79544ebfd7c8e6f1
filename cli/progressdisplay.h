#pragma once

#include <QMutex>
#include <QString>

#include <cstddef>
#include <map>

namespace velmora::cli {

// The live progress shown on a terminal's standard error: one line per running job (percent,
// time remaining, file) and an overall bar, redrawn in place. Disabled (silent) when standard
// error is not a terminal. Jobs report from worker threads; drawing happens on the thread
// that runs the pool.
class ProgressDisplay final
{
public:
    enum class Mode { Terminal, Silent };
    explicit ProgressDisplay(Mode mode);

    void job_started(std::size_t index, const QString &input);
    void job_progress(std::size_t index, int percent, const QString &remaining);
    void job_finished(std::size_t index);

    void refresh(std::size_t done, std::size_t total);
    // Erases what was drawn, so a result line can be written in its place.
    void clear();

private:
    struct Entry
    {
        QString input;
        int percent = 0;
        QString remaining;
    };

    Mode _mode;
    QMutex _mutex;
    std::map<std::size_t, Entry> _running;
    int _drawn_lines = 0;
};

}  // namespace velmora::cli
