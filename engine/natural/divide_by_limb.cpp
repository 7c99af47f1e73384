/*
 * Divides by a single limb in one pass from the top limb down, carrying the remainder into the
 * next step.
 */
#include <cassert>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {
// Limbs between two work reports.
constexpr std::size_t kLimbsPerReport = 1 << 12;
}  // namespace

Limb DivideByLimb(const Natural& a, Limb d, Natural* quotient) {
    assert(d > 0 && d < kBase);
    std::vector<Limb> q = ZeroLimbs(quotient != nullptr ? a.limbs.size() : 0);
    Wide remainder = 0;
    for (std::size_t i = a.limbs.size(); i-- > 0;) {
        // Index 0 passes the test too, so even a short dividend reports once.
        if (i % kLimbsPerReport == 0) {
            CountWork(kLimbsPerReport * 8);  // a 64-bit division costs several limb operations
        }
        // The remainder is below d, so value < d * kBase and the quotient digit fits in one limb.
        Wide value = remainder * kBase + a.limbs[i];
        if (quotient != nullptr) {
            q[i] = static_cast<Limb>(value / d);
        }
        remainder = value % d;
    }
    if (quotient != nullptr) {
        *quotient = MakeNatural(std::move(q));
    }
    return static_cast<Limb>(remainder);
}

}  // namespace engine::natural
