#pragma once
// The progress line of quillaro-keys: when standard error is a terminal, a job that has run for
// more than a second shows one line there, its running time and the share done (the same step
// marks as the window's progress bar), redrawn a few times a second and erased when the job ends.
// A thread of its own polls the jobs that run on the driver's thread (calc::CInlineJobs).

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "calc/job_runner.h"

namespace tools {

class CProgressLine {
public:
    // Starts no thread and shows nothing unless enabled.
    CProgressLine(const calc::CInlineJobs& jobs, bool enabled);
    // Erases the line and stops the thread.
    ~CProgressLine();
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    // Erases the line and keeps it off while the lock is held, so that a message written to
    // standard error meanwhile starts on a line of its own.
    std::unique_lock<std::mutex> Hold();

    // Whether standard error is a terminal.
    static bool StandardErrorIsTerminal();

private:
    void Poll();
    void Erase();

    const calc::CInlineJobs& m_jobs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    int m_width = 0;  // of the line shown; 0 when none is
    std::thread m_thread;
};

}  // namespace tools
