/*
 * Answers whether the machine has a discrete GPU by running a probe once on the global thread pool
 * and keeping the result in one shared state. Askers who arrive while a probe runs are queued as
 * waiters. The probe's result is posted back to the application object's thread and handed to each
 * waiter whose receiver still exists. Replacing the probe raises a generation count, so a late
 * answer from the old probe is dropped.
 */
#include "settings/discretegpu.h"

#include "engine/engine.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThreadPool>

#include <optional>
#include <utility>

namespace velmora {

namespace {

struct Waiter
{
    QPointer<QObject> receiver;
    std::function<void(bool)> done;
};

// Touched only on the user-interface thread; the probe itself gets a copy of what it needs.
struct GpuAnswer
{
    std::function<bool()> probe = _has_discrete_gpu;
    std::optional<bool> answer;
    bool probing = false;
    unsigned generation = 0;  // a probe started before a reset must not answer after it
    QList<Waiter> waiters;
};

GpuAnswer &state()
{
    static GpuAnswer answer;
    return answer;
}

void deliver(bool has_gpu, unsigned generation)
{
    GpuAnswer &known = state();
    if (generation != known.generation) {
        return;
    }
    known.answer = has_gpu;
    known.probing = false;
    // The list is taken out before the callbacks run, so a callback that asks again finds the
    // answer already stored and no stale waiters.
    const QList<Waiter> waiters = std::exchange(known.waiters, {});
    for (const Waiter &waiter : waiters) {
        if (waiter.receiver) {
            waiter.done(has_gpu);
        }
    }
}

}  // namespace

void ask_discrete_gpu(QObject *receiver, std::function<void(bool)> done)
{
    GpuAnswer &known = state();
    if (known.answer) {
        done(*known.answer);
        return;
    }
    known.waiters.append({QPointer<QObject>(receiver), std::move(done)});
    if (known.probing) {
        return;
    }
    known.probing = true;
    QThreadPool::globalInstance()->start([probe = known.probe, generation = known.generation] {
        const bool has_gpu = probe();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [has_gpu, generation] { deliver(has_gpu, generation); },
            Qt::QueuedConnection);
    });
}

void set_discrete_gpu_probe(std::function<bool()> probe)
{
    GpuAnswer &known = state();
    known.probe = std::move(probe);
    known.answer.reset();
    known.probing = false;
    known.waiters.clear();
    ++known.generation;
}

}  // namespace velmora
