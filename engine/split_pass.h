#pragma once
// The long linear passes between text, pairs and limbs, split by ranges over the thread pool once
// they are long enough to pay for a thread hop. Each range touches only its own part of the output
// (so fresh pages are faulted in on every thread) and checks for a stop between blocks of about a
// millisecond of work.

#include <algorithm>
#include <cstdint>

#include "engine/base/cancel.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine {

// Digits one block of a pass converts between two stop checks.
inline constexpr std::int64_t kPassBlockDigits = std::int64_t{1} << 21;

// Runs pass(begin, end) over disjoint blocks covering [0, items), each item standing for
// digitsPerItem digits of work; the blocks of one range run in order.
template <class F>
void SplitPass(std::int64_t items, std::int64_t digitsPerItem, F&& pass) {
    const std::int64_t blockItems = std::max<std::int64_t>(1, kPassBlockDigits / digitsPerItem);
    auto blocks = [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t b = begin; b < end;) {
            if (b != begin) {
                CheckCancel();
            }
            const std::int64_t e = std::min(end, b + blockItems);
            pass(b, e);
            b = e;
        }
    };
    const auto threshold =
        static_cast<std::int64_t>(natural::kParallelConversionDigits) / digitsPerItem;
    if (items < threshold) {
        blocks(0, items);
        return;
    }
    natural::ParallelRanges(
        static_cast<std::size_t>(items), static_cast<std::size_t>(threshold / 2),
        [&](std::size_t, std::size_t begin, std::size_t end) {
            CheckCancel();
            blocks(static_cast<std::int64_t>(begin), static_cast<std::int64_t>(end));
        });
}

}  // namespace engine
