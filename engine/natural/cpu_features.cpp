#include "engine/natural/cpu_features.h"

#include <cstdlib>
#include <cstring>

namespace engine::natural {

bool CpuHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool kHasAvx2 = [] {
        // QUILLARO_CPU=plain takes the plain kernels, so that they are tested on AVX2 machines too.
        const char* choice = std::getenv("QUILLARO_CPU");
        if (choice != nullptr && std::strcmp(choice, "plain") == 0) {
            return false;
        }
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return kHasAvx2;
#else
    return false;
#endif
}

}  // namespace engine::natural
