/*
 * Maps nested steps of work onto one rising share from 0 to 1. A scope points the thread's slice
 * at a sink; a ProgressSteps claims that slice, Next narrows it to the running step for the code
 * called inside, and the destructor puts the claimed slice back.
 */
#include "engine/base/progress.h"

#include <algorithm>

namespace engine {
namespace {

// The share that code running now on this thread may mark: [low, high) of the job. used is set
// once a ProgressSteps has divided it.
struct Slice {
    ProgressSink* sink = nullptr;
    double low = 0;
    double high = 1;
    bool used = false;
};
thread_local Slice t_slice;

}  // namespace

double ProgressSink::Share() const {
    const std::uint32_t value = m_value.load(std::memory_order_relaxed);
    return value == kUnknown ? 0.0 : static_cast<double>(value) / kFull;
}

void ProgressSink::Publish(double share) {
    const auto value = static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * kFull);
    const std::uint32_t old = m_value.load(std::memory_order_relaxed);
    // kUnknown is the largest uint32, so the first mark needs its own test; later ones may only
    // raise the value.
    if (old == kUnknown || value > old) {
        m_value.store(value, std::memory_order_relaxed);
    }
}

ProgressScope::ProgressScope(ProgressSink& sink)
    : m_saved{t_slice.sink, t_slice.low, t_slice.high, t_slice.used} {
    t_slice = {&sink, 0, 1, false};
}

ProgressScope::~ProgressScope() {
    t_slice = {m_saved.sink, m_saved.low, m_saved.high, m_saved.used};
}

ProgressSteps::ProgressSteps(double totalWeight)
    : m_pSink(t_slice.used ? nullptr : t_slice.sink),
      m_low(t_slice.low),
      m_high(t_slice.high),
      m_total(totalWeight > 0 ? totalWeight : 1) {
    if (m_pSink != nullptr) {
        t_slice.used = true;
        m_pSink->Publish(m_low);
    }
}

ProgressSteps::~ProgressSteps() {
    if (m_pSink == nullptr) {
        return;
    }
    // The enclosing step's share again, already divided.
    t_slice = {m_pSink, m_low, m_high, true};
    // m_next rather than m_done, since no later Next marks the last step as done.
    m_pSink->Publish(m_low + (m_high - m_low) * std::min(m_next, m_total) / m_total);
}

void ProgressSteps::Next(double weight) {
    if (m_pSink == nullptr) {
        return;
    }
    m_done = m_next;
    m_next = m_done + std::max(weight, 0.0);
    const double width = m_high - m_low;
    // In a slice [0.5, 1) with total 4, the second Next(1) has m_done 1 and m_next 2, so its step
    // gets [0.625, 0.75).
    const double start = m_low + width * std::min(m_done, m_total) / m_total;
    const double end = m_low + width * std::min(m_next, m_total) / m_total;
    m_pSink->Publish(start);
    t_slice = {m_pSink, start, end, false};
}

}  // namespace engine
