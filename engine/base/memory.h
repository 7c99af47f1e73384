#pragma once
// Advice to the system about long arrays: any layer that fills megabytes of fresh memory (the
// engine's buffers, a result's text, a pasted line) asks for it here.

#include <cstddef>

namespace engine {

// Transparent huge pages are this size where the system has them.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Asks the system to back the whole huge pages inside [p, p + bytes) with huge pages (all of it
// when p is kHugePageBytes-aligned), before the memory is first touched. Nothing where the system
// has no such advice. One file per system: memory_posix.cpp, memory_windows.cpp.
void AdviseHugePages(void* p, std::size_t bytes);

// Faults in the whole pages inside [p, p + bytes) for writing, without changing what they hold,
// so that the system clears fresh pages here rather than at their first write. Worth it only on
// several threads at once (engine/natural/big_buffer.h); nothing where the system cannot.
void PrefaultPages(void* p, std::size_t bytes);
// Gives the system back the whole pages inside [p, p + bytes), whose contents are dead, so that
// they no longer count as resident; they read as zeros once written again. Nothing where the
// system has no such call.
void DiscardPages(void* p, std::size_t bytes);
// Whether PrefaultPages does anything here, so that no threads are woken for nothing.
bool CanPrefaultPages();
// Whether DiscardPages gives pages back at once here.
bool CanDiscardPages();

}  // namespace engine
