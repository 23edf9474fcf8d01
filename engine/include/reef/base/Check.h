// Checks for misuse of the engine: an action started on a second node, a
// child added twice, a selector scheduled twice and the like.
//
// A failed check writes one log line and the call is refused (it changes
// nothing). With fatal checks, on in debug and sanitizer builds, the process
// then aborts, so a run stops at the mistake instead of drifting on.
//
//   if (!REEF_CHECK(child->getParent() == nullptr, "addChild: %p has a parent", child))
//       return;
#pragma once

/// True when `condition` holds; otherwise logs the printf-style message and returns false
/// (or aborts, with fatal checks).
#define REEF_CHECK(condition, ...) \
    (static_cast<bool>(condition) || ::reef::reportFailedCheck(__VA_ARGS__))

namespace reef {

/// Logs a failed check ("check failed: " and the message); aborts with fatal checks.
/// Returns false, so REEF_CHECK reads as the condition.
bool reportFailedCheck(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Whether a failed check aborts. Defaults to the build: on in debug and sanitizer builds.
bool areChecksFatal();
/// Turns aborting on failed checks on or off; returns the previous setting.
bool setChecksFatal(bool fatal);

}  // namespace reef
