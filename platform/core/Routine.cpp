/*
 * Ties a coroutine's promise to the Routine that owns its frame and to the scheduler that resumes
 * it.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/RoutineScheduler.h"

namespace fb {

Routine RoutinePromise::get_return_object() noexcept {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Stores the fault as text instead of rethrowing, so the coroutine still reaches its final
// suspension and the scheduler can report it.
void RoutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    fault_ = e.what();
  } catch (...) {
    fault_ = "unknown exception";
  }
}

bool RoutinePromise::BeginWait(RoutineWait kind, double seconds, uint64_t routine) {
  return scheduler_->BeginWait(*this, kind, seconds, routine);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace fb
