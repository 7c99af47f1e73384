#include "engine/natural/work_meter.h"

#include <algorithm>

#include "engine/base/cancel.h"
#include "engine/natural/big_buffer.h"
#include "engine/natural/limb_ops.h"

namespace engine::natural {
namespace {
thread_local std::size_t t_work = 0;
}

void CountWork(std::size_t units) {
    t_work += units;
    if (t_work >= kWorkGrain) {
        t_work = 0;
        CheckCancel();
    }
}

namespace {

// Fresh pages cost about four limb operations a limb as they are first touched.
constexpr std::size_t kLinearBlock = kWorkGrain / 16;
constexpr std::size_t kUnitsPerLimb = 4;

// Room for count limbs, on huge pages where the system has them: besides the faults, giving
// the pages back (at free, or when the allocator trims its heap as the computation's thread
// ends) costs about 0.1 ms a megabyte with small pages and twenty times less with huge ones, and
// an aborted computation gives back all it holds at once. The first `filled` limbs, which the
// caller fills on one thread, are faulted in on all threads first.
void ReserveLimbs(std::vector<Limb>& limbs, std::size_t count, std::size_t filled) {
    limbs.reserve(count);
    AdviseHugePages(limbs.data(), limbs.capacity() * sizeof(Limb));
    PrefaultInParallel(limbs.data(), filled * sizeof(Limb));
}

}  // namespace

std::vector<Limb> ZeroLimbs(std::size_t n, std::size_t capacity) {
    std::vector<Limb> limbs;
    ReserveLimbs(limbs, std::max(n, capacity), n);
    while (limbs.size() < n) {
        const std::size_t block = std::min(n - limbs.size(), kLinearBlock);
        limbs.resize(limbs.size() + block);
        CountWork(block * kUnitsPerLimb);
    }
    return limbs;
}

void AppendLimbs(std::vector<Limb>& limbs, const Limb* first, const Limb* last) {
    while (first != last) {
        const std::size_t block = std::min<std::size_t>(last - first, kLinearBlock);
        limbs.insert(limbs.end(), first, first + block);
        first += block;
        CountWork(block * kUnitsPerLimb);
    }
}

std::vector<Limb> CopyLimbs(const Limb* first, const Limb* last) {
    std::vector<Limb> limbs;
    ReserveLimbs(limbs, last - first, last - first);
    AppendLimbs(limbs, first, last);
    return limbs;
}

}  // namespace engine::natural
