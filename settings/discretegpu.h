#pragma once

#include <functional>

class QObject;

namespace velmora {

// Whether the machine has a discrete GPU, asked without blocking the user-interface thread.
// The probe (_has_discrete_gpu: FFmpeg test encodes and a system query, seconds at worst)
// runs once per process on a background thread; its answer is kept.
//
// `done` runs on the user-interface thread: at once when the answer is already known,
// otherwise when the probe ends, and then only while `receiver` still exists. Call from the
// user-interface thread only.
void ask_discrete_gpu(QObject *receiver, std::function<void(bool has_discrete_gpu)> done);

// Replaces the probe and forgets the kept answer; waiting askers are dropped (tests).
void set_discrete_gpu_probe(std::function<bool()> probe);

}  // namespace velmora
