/*
 * Keeps a map of running jobs keyed by index, filled from worker threads under a mutex, and draws
 * it on standard error as one line per job plus an overall bar. clear() moves the cursor up over
 * the lines counted in _drawn_lines and erases them, so the next drawing or result line takes
 * their place. In Silent mode every method returns at once.
 */
#include "cli/progressdisplay.h"

#include "platform/terminal.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cstdio>

namespace velmora::cli {

namespace {

constexpr int BAR_WIDTH = 30;

QString fitted(const QString &line, int columns)
{
    // A line as wide as the terminal is cut to columns - 1 characters, e.g. 79 of 80, leaving the
    // last column free so it does not wrap and upset the line count clear() relies on.
    return line.size() < columns ? line : line.left(std::max(0, columns - 1));
}

}  // namespace

ProgressDisplay::ProgressDisplay(Mode mode)
    : _mode(mode)
{
}

void ProgressDisplay::job_started(std::size_t index, const QString &input)
{
    if (_mode == Mode::Silent) {
        return;
    }
    QMutexLocker lock(&_mutex);
    _running[index] = Entry {QFileInfo(input).fileName(), 0, QString()};
}

void ProgressDisplay::job_progress(std::size_t index, int percent, const QString &remaining)
{
    if (_mode == Mode::Silent) {
        return;
    }
    QMutexLocker lock(&_mutex);
    // A report for an index that has not started or has already finished is dropped, so a late
    // report cannot bring a finished job back.
    const auto entry = _running.find(index);
    if (entry != _running.end()) {
        entry->second.percent = percent;
        entry->second.remaining = remaining;
    }
}

void ProgressDisplay::job_finished(std::size_t index)
{
    if (_mode == Mode::Silent) {
        return;
    }
    QMutexLocker lock(&_mutex);
    _running.erase(index);
}

void ProgressDisplay::refresh(std::size_t done, std::size_t total)
{
    if (_mode == Mode::Silent) {
        return;
    }
    clear();
    const int columns = platform::stderr_columns();
    QString text;
    int lines = 0;
    {
        QMutexLocker lock(&_mutex);
        for (const auto &[index, entry] : _running) {
            // For example " 45%     01:23  clip.mp4": the percent is right-aligned in 3
            // characters, and the remaining time in 8, with "--:--" when it is unknown.
            const QString line = QStringLiteral("%1%  %2  %3")
                                     .arg(entry.percent, 3)
                                     .arg(entry.remaining.isEmpty() ? QStringLiteral("--:--") : entry.remaining, 8)
                                     .arg(entry.input);
            text += fitted(line, columns) + QLatin1Char('\n');
            ++lines;
        }
    }
    // Integer share of 30 columns: 2 of 3 done gives 20 '#'. A total of 0 draws a full bar rather
    // than dividing by zero.
    const int filled = total == 0 ? BAR_WIDTH : static_cast<int>(done * BAR_WIDTH / total);
    text += QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(BAR_WIDTH - filled, QLatin1Char('-'))
        + QStringLiteral("] %1/%2").arg(done).arg(total) + QLatin1Char('\n');
    ++lines;
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // Kept outside the mutex; only the drawing thread reads or writes it.
    _drawn_lines = lines;
}

void ProgressDisplay::clear()
{
    if (_mode == Mode::Silent || _drawn_lines == 0) {
        return;
    }
    // Up one line and erase it, once per drawn line.
    for (int line = 0; line < _drawn_lines; ++line) {
        std::fputs("\x1b[1A\x1b[2K", stderr);
    }
    std::fflush(stderr);
    _drawn_lines = 0;
}

}  // namespace velmora::cli
