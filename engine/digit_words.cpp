#include "engine/digit_words.h"

#include <algorithm>
#include <atomic>

#include "engine/natural/thread_pool.h"

namespace engine {

// The first kParallelScanDigits characters are digits. Each window after them is cut into ranges,
// each range looked through on its own; the first range that stops gives the answer.
std::size_t LeadingDigitsOfLongRun(const char* text, std::size_t size) {
    constexpr std::size_t kGrain = kParallelScanDigits / 4;
    std::size_t done = kParallelScanDigits;
    for (std::size_t window = kParallelScanDigits; done < size; window *= 2) {
        const std::size_t end = std::min(size, done + window);
        std::atomic<std::size_t> stop = end;
        natural::ParallelRanges(end - done, kGrain, [&](std::size_t, std::size_t b, std::size_t e) {
            const std::size_t digits = LeadingDigitsInRow(text + done + b, e - b);
            if (digits < e - b) {
                std::size_t seen = stop.load();
                while (done + b + digits < seen &&
                       !stop.compare_exchange_weak(seen, done + b + digits)) {
                }
            }
        });
        if (stop < end) {
            return stop;
        }
        done = end;
    }
    return size;
}

}  // namespace engine
