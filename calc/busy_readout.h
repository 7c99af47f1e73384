#pragma once
// What a window shows while busy, beside the status texts: the running time and, when the job
// can tell, the share done, as in "12.3 s elapsed, 42% done".

#include <optional>
#include <string>

namespace calc {

// "0.4 s", "12.3 s", "2 min 05 s", "1 h 02 min 05 s"; tenths only below a minute.
std::string ElapsedText(double seconds);

// The elapsed time, then the share (0 to 1, shown in whole percent, never 100% before the end)
// when there is one.
std::string BusyReadoutText(double seconds, std::optional<double> share);

}  // namespace calc
