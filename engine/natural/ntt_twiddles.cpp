/*
 * Builds the tables of roots of one for the radix-2 stages and keeps one per prime for reuse. A
 * request goes to its prime's slot in a process-wide cache; a miss, or a length above
 * kCachedTwiddles, builds a table by computing the top half as powers and picking the lower stages
 * out of it. Tables have shared ownership, so replacing or clearing a slot leaves those in use
 * alive.
 */
#include "engine/natural/ntt_twiddles.h"

#include <iterator>
#include <mutex>

#include "engine/natural/cpu_features.h"
#include "engine/natural/ntt_kernels.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural::ntt {
namespace {

// out[j] = root^j for j < count, by ranges on all threads.
void FillPowers(std::uint32_t* out, std::size_t count, std::uint32_t root, const Montgomery& m) {
    ParallelRanges(count, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        // Each range starts from its own power root^begin, so none waits for the one before it.
        RunKernels<QUILLARO_AVX2_ONLY(FillPowersOfAvx2), FillPowersOf>(out + begin, end - begin,
                                                                       m.Pow(root, begin), root, m);
        CountWork(2 * (end - begin));
    });
}

Twiddles MakeStageTwiddles(const Prime& prime, std::size_t n) {
    Residues table = MakeResidues(n);
    if (n >= 2) {
        FillPowers(table.get() + n / 2, n / 2, RootOfUnity(prime, n, false), prime.m);
    }
    for (std::size_t h = n / 4; h >= 1; h /= 2) {
        for (std::size_t j = 0; j < h; ++j) {
            // Every second entry of the stage above, as w_4h^2 = w_2h. For n = 8, table[4..7]
            // holds w_8^0 to w_8^3, so table[2] and table[3] take w_8^0 and w_8^2, and table[1]
            // takes table[2].
            table[h + j] = table[2 * h + 2 * j];
        }
        CountWork(h);
    }
    return Twiddles(std::move(table));
}

class TwiddleCache {
public:
    static TwiddleCache& Instance() {
        static TwiddleCache* const cache = new TwiddleCache;  // never destroyed, like the pool
        return *cache;
    }

    Twiddles Get(const Prime& prime, std::size_t n) {
        if (n > kCachedTwiddles) {
            return MakeStageTwiddles(prime, n);
        }
        // The index is the prime's place in kPrimes, so the reference must be to an element of
        // that array, not to a copy.
        Slot& slot = m_slots[&prime - kPrimes];
        {
            const std::lock_guard lock(slot.mutex);
            if (slot.length >= n) {
                return slot.table;
            }
        }
        // Built with no lock held, so other threads can use the slot meanwhile. Two may build at
        // once; the check below keeps a shorter table from replacing a longer one.
        Twiddles table = MakeStageTwiddles(prime, n);
        const std::lock_guard lock(slot.mutex);
        if (slot.length < n) {
            slot.table = table;
            slot.length = n;
        }
        return table;
    }

    void Clear() {
        for (Slot& slot : m_slots) {
            const std::lock_guard lock(slot.mutex);
            slot.table.reset();  // transforms running now hold their own reference
            slot.length = 0;
        }
    }

private:
    struct Slot {
        std::mutex mutex;
        Twiddles table;
        std::size_t length = 0;
    };
    Slot m_slots[std::size(kPrimes)];
};

}  // namespace

Twiddles StageTwiddles(const Prime& prime, std::size_t n) {
    return TwiddleCache::Instance().Get(prime, n);
}

void ClearTwiddleCache() {
    TwiddleCache::Instance().Clear();
}

}  // namespace engine::natural::ntt
