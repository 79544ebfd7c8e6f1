#pragma once

#include "engine/jobs/jobplan.h"

#include <functional>

class QObject;

namespace velmora {

class Signals;

// A job of the window: the engine's plan, and where its one result goes.
struct WindowJob
{
    JobPlan plan;
    QObject *row = nullptr;  // an identity for the carrier's signals; never touched by the job
    Signals *carrier = nullptr;
};

// The job function handed to the window's pool: the worker gives way to the window, runs the
// plan (run_job_plan: exactly one result, never an exception), and emits that one result.
std::function<void()> make_job(WindowJob job);

}  // namespace velmora
