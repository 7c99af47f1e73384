#pragma once
// Whether this build runs under a sanitizer that reserves terabytes of shadow memory up front,
// under which no memory limit can be set without making every allocation fail.

namespace testing_limits {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

inline constexpr const char* kSanitizedReason = "a memory limit cannot be set under a sanitizer";

}  // namespace testing_limits
