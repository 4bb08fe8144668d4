#pragma once
// SLOT_DEBUG_ASSERT(condition, message): for what must never happen (a table index out of
// range, a dead handle dereferenced, an unknown screen asked for by our own code). In Debug
// builds, the sanitizer build among them, a failed check names itself on stderr and aborts,
// so a test stops at the mistake. In Release it compiles to nothing, and the logged, degraded
// handling written beside it is what runs.

#include <cstdio>
#include <cstdlib>

namespace platform {

#ifdef NDEBUG
inline constexpr bool kDebugAssertions = false;
#else
inline constexpr bool kDebugAssertions = true;
#endif

[[noreturn]] inline void debugAssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: debug assertion failed: %s (%s)\n", file, line, message, condition);
  std::abort();
}

}  // namespace platform

#ifdef NDEBUG
#define SLOT_DEBUG_ASSERT(condition, message) static_cast<void>(0)
#else
#define SLOT_DEBUG_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::platform::debugAssertFailed(#condition, message, __FILE__, __LINE__))
#endif
