/*
 * Builds the busy line from a running time and an optional share: the time is always written, the
 * share only when one is given.
 */
#include "calc/busy_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace calc {

std::string ElapsedText(double seconds) {
    seconds = std::max(seconds, 0.0);
    char text[64];
    if (seconds < 60) {
        // Truncated, so that the shown time never runs ahead of the clock.
        std::snprintf(text, sizeof text, "%.1f s", std::floor(seconds * 10) / 10);
        return text;
    }
    // Drops the fraction before splitting: 3725.9 becomes 3725, shown as "1 h 02 min 05 s".
    const auto whole = static_cast<long long>(seconds);
    if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", whole / 3600,
                      whole / 60 % 60, whole % 60);
    }
    return text;
}

std::string BusyReadoutText(double seconds, std::optional<double> share) {
    std::string text = ElapsedText(seconds) + " elapsed";
    if (share) {
        const int percent = static_cast<int>(std::clamp(*share, 0.0, 1.0) * 100);
        // A share of 1.0 or more gives 100 above and is held at 99 here.
        text += ", " + std::to_string(std::min(percent, 99)) + "% done";
    }
    return text;
}

}  // namespace calc
