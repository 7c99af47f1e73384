/*
 * Turns monotonic clock readings into seconds: readings are whole nanoseconds, and the difference
 * of two is divided by the counts per second.
 */
#include "calc/stopwatch.h"

#include <chrono>

namespace calc {
namespace {

using Counter = std::chrono::steady_clock;

std::int64_t CounterNow() {
    // The cast fixes the unit whatever tick the clock has, so that m_liFrequency fits the
    // readings.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Counter::now().time_since_epoch())
        .count();
}

}  // namespace

CStopwatch::CStopwatch()
    : m_bHasCounter(Counter::is_steady), m_liFrequency(std::chrono::nanoseconds::period::den) {}

void CStopwatch::Reset() {
    m_liStart = 0;
    m_liStop = 0;
}

void CStopwatch::Start() {
    m_liStart = CounterNow();
}

void CStopwatch::Stop() {
    m_liStop = CounterNow();
}

double CStopwatch::ElapsedSeconds() const {
    if (!m_bHasCounter) {
        return 0.0;
    }
    // Readings of 1000000000 and 2500000000 give 1.5.
    return static_cast<double>(m_liStop - m_liStart) / static_cast<double>(m_liFrequency);
}

double CStopwatch::RunningSeconds() const {
    if (!m_bHasCounter) {
        return 0.0;
    }
    return static_cast<double>(CounterNow() - m_liStart) / static_cast<double>(m_liFrequency);
}

}  // namespace calc
