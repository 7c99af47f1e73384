#pragma once
// Where every core is busy, a thread that wakes up (a worker handed a task, a job's caller whose
// tasks have ended, the interface thread at a key) waits for the running process's time slice to
// end, 3-4 ms on Linux, unless its own slice is shorter: then the scheduler lets it preempt at
// once. The calculator's threads wake and sleep often and ESC's abort is a chain of such
// wake-ups, so each asks for the shortest slice. It changes nothing on an idle machine, and
// takes no more than a fair share of a busy one.

namespace engine {

// Asks for short time slices for the calling thread; nothing where the system has no such call.
// Cheap after the first call on a thread. One file per system: time_slice_posix.cpp,
// time_slice_windows.cpp.
void PreferShortTimeSlices();

}  // namespace engine
