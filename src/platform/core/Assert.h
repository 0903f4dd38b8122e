#pragma once
// Checks of what the program and its content promise: references a scene must fill, lists that must
// not be empty, indexes that must be in range. On in the Debug and Sanitize builds, where a broken
// promise stops the run where it was broken; compiled out, its condition not even evaluated, in the
// release builds. Faults of data (the store, files, the command line) are no promise of ours: they
// keep their log line and fallback and never come here.

namespace rv::detail {
// Says which promise broke, and where, on stderr, and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace rv::detail

#ifdef ROADVANE_ASSERTS
#define RV_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::rv::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
// sizeof keeps the condition compiled, so it cannot rot, without evaluating it.
#define RV_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
