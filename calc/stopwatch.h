#pragma once
// Times an interval on the monotonic clock: Start and Stop take readings, ElapsedSeconds is their
// difference. Readings count nanoseconds (a frequency of 10^9 counts a second). Used from one
// thread.

#include <cstdint>

namespace calc {

class CStopwatch {
public:
    CStopwatch();
    virtual ~CStopwatch() = default;

    // Both readings become 0.
    void Reset();
    void Start();
    void Stop();
    // (stop reading - start reading) / frequency, whatever order the calls came in; 0.0 when the
    // platform has no monotonic counter.
    double ElapsedSeconds() const;
    // (now - start reading) / frequency: the time so far of an interval still running.
    double RunningSeconds() const;

private:
    bool m_bHasCounter;
    std::int64_t m_liStart = 0;
    std::int64_t m_liStop = 0;
    std::int64_t m_liFrequency;
};

}  // namespace calc
