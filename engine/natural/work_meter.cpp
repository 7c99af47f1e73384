#include "engine/natural/work_meter.h"

#include "engine/cancel.h"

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

}  // namespace engine::natural
