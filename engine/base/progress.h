#pragma once
// How far a long computation has come, for a window to show while the job runs.
//
// A job runner installs a ProgressScope with a sink on the job's thread. Algorithms whose work
// falls into steps of known relative cost (the squarings of a power, the levels of a Newton
// iteration, the halves of a product tree) mark them with ProgressSteps. Steps nest: steps made
// while a step runs divide that step's share. Within one step only the first ProgressSteps
// counts, so that a small product made after the step's big one cannot claim its share again.
// Threads without a scope (a pool's helpers, tests) mark nothing.
//
// A mark is a few arithmetic operations and one relaxed atomic store, made once per step of
// work that is itself long; the window polls the sink on a timer.

#include <atomic>
#include <cstdint>

namespace engine {

class ProgressSink {
public:
    // Whether any step has been marked: a job that marks none has no share to show.
    bool Known() const { return m_value.load(std::memory_order_relaxed) != kUnknown; }
    // The share done, from 0 to 1 (0 while unknown). Never decreases.
    double Share() const;

private:
    friend class ProgressSteps;
    static constexpr std::uint32_t kUnknown = UINT32_MAX;
    static constexpr std::uint32_t kFull = std::uint32_t{1} << 30;
    // Called by the one thread the sink is installed on.
    void Publish(double share);

    std::atomic<std::uint32_t> m_value{kUnknown};
};

// Installs sink for the current thread for the lifetime of the scope; scopes nest.
class ProgressScope {
public:
    explicit ProgressScope(ProgressSink& sink);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    struct Saved {
        ProgressSink* sink;
        double low, high;
        bool used;
    } m_saved;
};

// Divides the current share into steps of the given total weight.
class ProgressSteps {
public:
    explicit ProgressSteps(double totalWeight);
    // The share marked done: the steps so far.
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // Marks the steps so far as done and begins the next one, of weight; steps beyond the total
    // weight count as nothing.
    void Next(double weight);

private:
    ProgressSink* m_pSink;  // nullptr: marks nothing
    double m_low, m_high;   // the share divided
    double m_total;
    double m_done = 0;
    double m_next = 0;  // the end of the running step
};

}  // namespace engine
