#pragma once

// Scheduling niceness, shared by the thread priority and the child processes.
namespace velmora::platform::niceness {

// What a background child runs at, and the most a worker thread is ever lowered to.
constexpr int BACKGROUND = 10;

// The calling thread's niceness (Linux keeps one per thread); 0 when it cannot be read.
int of_current_thread();

}  // namespace velmora::platform::niceness
