/*
 * A polling thread draws a job's running time on stderr, and other threads take the line away
 * through Hold or the destructor. m_mutex guards m_stopping, m_width and the drawing; Poll
 * releases it only while waiting, so whoever holds it has the line to itself. A nonzero m_width
 * means a line is on screen, and EraseOnInterrupt is passed the same width after each change.
 */
#include "keys/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "keys/interrupt.h"

namespace tools {

namespace {

// Counted from the poll that first sees the job, so with a poll every 200 ms the line appears
// about 1.0 to 1.2 s after the job starts.
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(200);

}  // namespace

bool CProgressLine::StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

CProgressLine::CProgressLine(const calc::CInlineJobs& jobs, bool enabled) : m_jobs(jobs) {
    if (enabled) {
        m_thread = std::thread([this] { Poll(); });
    }
}

CProgressLine::~CProgressLine() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        // Setting the flag under the lock keeps Poll from missing it between its check and its
        // sleep. The block ends before join, because Poll must retake the mutex to leave its wait.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        Erase();
    }
    m_wake.notify_all();
    m_thread.join();
}

// The caller must keep the returned lock until its message is written, and must not call Hold
// again meanwhile: the mutex is not recursive.
std::unique_lock<std::mutex> CProgressLine::Hold() {
    std::unique_lock lock(m_mutex);
    Erase();
    return lock;
}

// Blanks are written over the line, since not every terminal knows an erase sequence.
void CProgressLine::Erase() {
    // Callers hold m_mutex.
    if (m_width == 0) {
        return;
    }
    const std::string blanks(static_cast<std::size_t>(m_width), ' ');
    std::fprintf(stderr, "\r%s\r", blanks.c_str());
    std::fflush(stderr);
    m_width = 0;
    EraseOnInterrupt(0);
}

void CProgressLine::Poll() {
    // Held, so that a new job's sink cannot take the address of the one before.
    std::shared_ptr<const engine::ProgressSink> job;
    auto since = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    // A timeout gives false and leads to a redraw; a stop gives true and ends the loop before
    // anything more is drawn.
    while (!m_wake.wait_for(lock, kRedraw, [this] { return m_stopping; })) {
        const std::shared_ptr<const engine::ProgressSink> running = m_jobs.Running();
        const auto now = std::chrono::steady_clock::now();
        if (running != job) {
            job = running;
            since = now;
            Erase();
        }
        if (running == nullptr || now - since < kQuietTime) {
            continue;
        }
        const double seconds = std::chrono::duration<double>(now - since).count();
        char line[64];
        const int width =
            running->Known()
                ? std::snprintf(line, sizeof line, "quillaro-keys: %.1f s, %.0f%% done", seconds,
                                running->Share() * 100)
                : std::snprintf(line, sizeof line, "quillaro-keys: %.1f s", seconds);
        std::fprintf(stderr, "\r%s", line);
        // Blanks cover what a longer line left: after the 31 characters of "quillaro-keys: 12.3 s,
        // 10% done", a line with "9%" has 30 and gets one blank. m_width stays 31 until Erase
        // resets it.
        for (int i = width; i < m_width; ++i) {
            std::fputc(' ', stderr);
        }
        std::fflush(stderr);
        m_width = std::max(width, m_width);
        EraseOnInterrupt(m_width);
    }
}

}  // namespace tools
