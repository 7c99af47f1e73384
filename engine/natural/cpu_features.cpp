#include "engine/natural/cpu_features.h"

namespace engine::natural {

bool CpuHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool kHasAvx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return kHasAvx2;
#else
    return false;
#endif
}

}  // namespace engine::natural
