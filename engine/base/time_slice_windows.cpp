#include "engine/base/time_slice.h"

namespace engine {

// Windows chooses its quantum for the whole system; a thread cannot ask for a shorter one.
void PreferShortTimeSlices() {}

}  // namespace engine
