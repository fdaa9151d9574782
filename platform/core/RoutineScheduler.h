#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace fb {

// Runs the routines of all components. The engine sets the clock each frame and calls Tick in the
// routine phase. A routine's fault (an exception escaping it) ends that routine only and goes to
// the fault sink; nothing ever propagates out of Start or Tick.
//
// Order: Tick resumes due routines in start order. When a routine ends during Tick, the routines
// waiting on it resume at once, in start order, right after the step that ended it. When it ends
// outside Tick (stopped from a hook), they resume in the next Tick.
class RoutineScheduler {
 public:
  using FaultSink = std::function<void(uint64_t owner, const std::string& what)>;

  explicit RoutineScheduler(FaultSink sink);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Called each frame before any phase.
  void SetClock(uint64_t frame, double gameTime);
  // Runs the routine synchronously until its first suspension (or end), then schedules it.
  // An empty routine is reported to the sink and gives a null handle.
  RoutineHandle Start(uint64_t owner, Routine routine);
  // The routine phase. Routines started during it are resumed by later Ticks only.
  void Tick();
  // Stopping destroys the frames (locals' destructors run). A routine that stops itself or its own
  // owner keeps running until its next suspension and is destroyed there.
  void StopOwner(uint64_t owner);
  void Stop(RoutineHandle handle);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;
  // Owner of the routine whose step is on the call stack (0 outside one).
  uint64_t runningOwner() const { return runningOwner_; }

 private:
  friend class RoutinePromise;

  struct Entry {
    uint64_t owner = 0;
    std::coroutine_handle<RoutinePromise> frame;
    std::vector<uint64_t> waiters;  // ids of routines awaiting this one, in the order they began
    bool running = false;           // its frame is on the call stack: destruction must wait
    bool stopped = false;           // stopped while running; destroyed when it suspends
  };
  using Entries = std::map<uint64_t, Entry>;  // by id, which is also start order

  bool BeginWait(RoutinePromise& promise, RoutineWait kind, double seconds, uint64_t routine);
  bool IsDue(const RoutinePromise& promise) const;
  void Step(uint64_t id);
  void StopId(uint64_t id);
  // Removes the entry, wakes its waiters, destroys the frame and reports its fault, if any.
  void End(Entries::iterator it);
  void Wake(std::vector<uint64_t> waiters, uint64_t ended);
  void DrainWakes();

  FaultSink sink_;
  Entries entries_;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  double gameTime_ = 0;
  double step_ = 0;  // game time of the last frame step
  bool inTick_ = false;
  bool closing_ = false;
  uint64_t runningOwner_ = 0;
  std::vector<uint64_t> woken_;      // woken during the current step, in event order
  std::vector<uint64_t> wakeStack_;  // still to resume in this Tick; top first
};

}  // namespace fb
