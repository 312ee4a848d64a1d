// How many times slower the sanitizer build runs the same work: wall-clock bounds meant to catch a
// hang scale by it, so they still catch one there without failing on the slowdown itself.
#pragma once

namespace rl::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSanitizerSlowdown = 10;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

}  // namespace rl::testing
