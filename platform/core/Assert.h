#pragma once

namespace fb {

// Reports a broken engine invariant and stops the run: past one, the engine's own bookkeeping can
// no longer be trusted, so going on would trade a clear message for undefined behaviour later.
[[noreturn]] void AssertFailed(const char* condition, const char* reason, const char* file,
                               int line);

}  // namespace fb

// An engine invariant, checked in every build: FB_ASSERT(o.live_, "only spawned objects move").
// For faults of game code or scene data, throw a Fault instead.
#define FB_ASSERT(cond, reason) \
  ((cond) ? void(0) : ::fb::AssertFailed(#cond, reason, __FILE__, __LINE__))
