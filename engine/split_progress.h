#pragma once
// Progress of a sum by binary splitting whose ranges run on any of the pool's threads: each range
// of at least kReportedTerms terms counts its terms when it is done (its join included), so that
// every level of the split weighs alike, as its work about does. Only the thread that made the
// SplitProgress marks progress (engine/base/progress.h), whenever one of its own ranges is done,
// with what all threads have done by then.

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/base/progress.h"
#include "engine/split_point.h"

namespace engine {

class SplitProgress {
public:
    static constexpr std::uint64_t kReportedTerms = 64;

    // For a split of `terms` terms at LeftPartTerms (engine/split_point.h), down to single terms.
    explicit SplitProgress(std::uint64_t terms)
        : m_steps(static_cast<double>(ReportedTerms(terms))), m_owner(std::this_thread::get_id()) {}

    // A range of `terms` terms is done; called by any thread.
    void Done(std::uint64_t terms) {
        if (terms < kReportedTerms) {
            return;
        }
        const std::uint64_t done = m_done.fetch_add(terms, std::memory_order_relaxed) + terms;
        if (std::this_thread::get_id() == m_owner) {
            m_steps.Next(static_cast<double>(done - m_marked));
            m_marked = done;
        }
    }

private:
    static std::uint64_t ReportedTerms(std::uint64_t terms) {
        return terms < kReportedTerms ? 0
                                      : terms + ReportedTerms(LeftPartTerms(terms)) +
                                            ReportedTerms(terms - LeftPartTerms(terms));
    }

    ProgressSteps m_steps;  // the owner's only
    std::atomic<std::uint64_t> m_done{0};
    std::uint64_t m_marked = 0;
    std::thread::id m_owner;
};

}  // namespace engine
