#include "engine/natural/work_meter.h"

#include <algorithm>

#include "engine/cancel.h"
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

std::vector<Limb> ZeroLimbs(std::size_t n) {
    constexpr std::size_t kBlock = kWorkGrain / 4;
    std::vector<Limb> limbs;
    limbs.reserve(n);
    while (limbs.size() < n) {
        limbs.resize(std::min(n, limbs.size() + kBlock));
        CountWork(kBlock);
    }
    return limbs;
}

}  // namespace engine::natural
