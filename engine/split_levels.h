#pragma once
// Binary splitting on all threads, level by level: the range [0, terms) is halved (at
// LeftPartTerms, engine/split_point.h) down to a few chunks per thread, the chunks are summed side
// by side, each on one thread, and then each level's joins run side by side, the top ones each on
// all threads through the engine's products. The ranges are those of a plain recursive split, so
// the sums are the same for any thread count.
//
// Halves handed to the pool as nested tasks left most threads idle at the top of the tree: a
// caller whose other half another thread took waits for it, and the two halves of pi's series to
// 10^8 decimals ended 2.6 s apart.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/natural/thread_pool.h"
#include "engine/split_point.h"

namespace engine {

// Chunks no shorter than this: a thread hop costs more than the sum of fewer terms.
inline constexpr std::uint64_t kSplitChunkTerms = 1024;

// sumChunk(a, b, last) sums [a, b) on the calling thread; join(left, right, last, a, b) joins
// the sums of [a, m) and [m, b). `last` is true for the ranges that end at `terms` (a series may
// skip what only a left neighbour's join needs).
template <class Sums, class SumChunk, class Join>
Sums SplitByLevels(std::uint64_t terms, SumChunk&& sumChunk, Join&& join) {
    // The bounds of 2^depth chunks, as the recursive halving makes them.
    const std::uint64_t wanted = 4 * natural::ThreadCount();
    std::vector<std::uint64_t> bounds{0, terms};
    while (bounds.size() - 1 < wanted && terms / (bounds.size() - 1) >= 2 * kSplitChunkTerms) {
        std::vector<std::uint64_t> finer;
        finer.reserve(2 * bounds.size());
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            finer.push_back(bounds[i]);
            finer.push_back(bounds[i] + LeftPartTerms(bounds[i + 1] - bounds[i]));
        }
        finer.push_back(terms);
        bounds = std::move(finer);
    }
    std::vector<Sums> level(bounds.size() - 1);
    natural::ParallelFor(level.size(), [&](std::size_t i) {
        level[i] = sumChunk(bounds[i], bounds[i + 1], i + 1 == level.size());
    });
    while (level.size() > 1) {
        std::vector<Sums> joined(level.size() / 2);
        natural::ParallelFor(joined.size(), [&](std::size_t j) {
            const bool last = j + 1 == joined.size();
            joined[j] = join(std::move(level[2 * j]), std::move(level[2 * j + 1]), last,
                             bounds[2 * j], bounds[2 * j + 2]);
        });
        level = std::move(joined);
        for (std::size_t i = 1; i < level.size(); ++i) {
            bounds[i] = bounds[2 * i];
        }
        bounds[level.size()] = terms;
        bounds.resize(level.size() + 1);
    }
    return std::move(level[0]);
}

}  // namespace engine
