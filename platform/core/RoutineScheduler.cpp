#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace fb {

namespace {
// A timed wait counts as over when its end lies within this much of the clock. Game time is a sum
// of steps, and with tiny steps at a large game time the rounding of that sum outgrows any fixed
// epsilon; a thousandth of a step keeps such waits from ending a frame late, and can move an end
// only by that thousandth.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kStepFraction = 1e-3;
}  // namespace

RoutineScheduler::RoutineScheduler(FaultSink sink) : sink_(std::move(sink)) {}

RoutineScheduler::~RoutineScheduler() {
  // Destructors of locals in the frames may try to start routines; refuse them.
  closing_ = true;
  StopAll();
}

void RoutineScheduler::SetClock(uint64_t frame, double gameTime) {
  if (frame != frame_) step_ = std::max(0.0, gameTime - gameTime_);
  frame_ = frame;
  gameTime_ = gameTime;
}

RoutineHandle RoutineScheduler::Start(uint64_t owner, Routine routine) {
  std::coroutine_handle<RoutinePromise> frame = routine.Release();
  if (!frame) {
    if (sink_) {
      try {
        sink_(owner, "started an empty routine");
      } catch (...) {
      }
    }
    return {};
  }
  if (closing_) {
    frame.destroy();
    return {};
  }
  uint64_t id = nextId_++;
  RoutinePromise& promise = frame.promise();
  promise.scheduler_ = this;
  promise.id_ = id;
  try {
    entries_.emplace(id, Entry{owner, frame, {}, false, false});
  } catch (...) {
    frame.destroy();
    return {};
  }
  Step(id);
  return RoutineHandle(id);
}

void RoutineScheduler::Tick() {
  // A Tick from inside a routine would resume frames that are on the call stack.
  if (inTick_) return;
  inTick_ = true;
  // Routines started during this Tick have ids from here on and wait for the next one.
  const uint64_t limit = nextId_;
  uint64_t cursor = 0;
  for (;;) {
    // Look up by id each time: a step may start, end or stop any routine.
    auto it = entries_.upper_bound(cursor);
    if (it == entries_.end() || it->first >= limit) break;
    cursor = it->first;
    const Entry& e = it->second;
    if (!e.running && !e.stopped && IsDue(e.frame.promise())) Step(cursor);
    DrainWakes();
  }
  inTick_ = false;
}

void RoutineScheduler::StopOwner(uint64_t owner) {
  std::vector<uint64_t> ids;
  for (const auto& [id, e] : entries_)
    if (e.owner == owner && !e.stopped) ids.push_back(id);
  for (uint64_t id : ids) StopId(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  StopId(handle.Id());
}

void RoutineScheduler::StopAll() {
  std::vector<uint64_t> ids;
  for (const auto& [id, e] : entries_)
    if (!e.stopped) ids.push_back(id);
  for (uint64_t id : ids) StopId(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = entries_.find(handle.Id());
  return it != entries_.end() && !it->second.stopped;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& kv) { return !kv.second.stopped; }));
}

bool RoutineScheduler::BeginWait(RoutinePromise& promise, RoutineWait kind, double seconds,
                                 uint64_t routine) {
  switch (kind) {
    case RoutineWait::Frame:
      promise.wait_ = kind;
      promise.waitFrame_ = frame_;
      return true;
    case RoutineWait::Time:
      promise.wait_ = kind;
      promise.waitFrame_ = frame_;
      promise.waitUntil_ = gameTime_ + seconds;
      return true;
    case RoutineWait::Routine: {
      auto it = entries_.find(routine);
      if (it == entries_.end() || it->second.stopped) return false;  // already over
      it->second.waiters.push_back(promise.id_);
      promise.wait_ = kind;
      promise.awaited_ = routine;
      return true;
    }
    case RoutineWait::None:
    case RoutineWait::Due:
      break;
  }
  return false;
}

bool RoutineScheduler::IsDue(const RoutinePromise& promise) const {
  switch (promise.wait_) {
    case RoutineWait::Frame:
      return frame_ > promise.waitFrame_;
    case RoutineWait::Time:
      // Written so that a NaN length ends at the next frame instead of never.
      return frame_ > promise.waitFrame_ &&
             !(gameTime_ + kTimeEpsilon + kStepFraction * step_ < promise.waitUntil_);
    case RoutineWait::Due:
      return true;
    case RoutineWait::None:
    case RoutineWait::Routine:
      break;
  }
  return false;
}

void RoutineScheduler::Step(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  if (e.running || e.stopped) return;
  e.frame.promise().wait_ = RoutineWait::None;
  e.running = true;
  uint64_t outer = runningOwner_;
  runningOwner_ = e.owner;
  e.frame.resume();
  runningOwner_ = outer;
  // `it` is still valid: an entry is never erased while it is running.
  e.running = false;
  if (e.stopped || e.frame.done()) End(it);
}

void RoutineScheduler::StopId(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.stopped) return;
  Entry& e = it->second;
  if (e.running) {
    // Its waiters wake when the frame suspends and is destroyed, right after this step.
    e.stopped = true;
    return;
  }
  End(it);
}

void RoutineScheduler::End(Entries::iterator it) {
  // Out of the table first: the sink and the destructors of the frame's locals may call back in.
  auto node = entries_.extract(it);
  Entry& e = node.mapped();
  std::optional<std::string> fault;
  if (e.frame.done()) fault = std::move(e.frame.promise().fault_);
  Wake(std::move(e.waiters), node.key());
  if (fault && sink_) {
    try {
      sink_(e.owner, *fault);
    } catch (...) {
    }
  }
  e.frame.destroy();
}

void RoutineScheduler::Wake(std::vector<uint64_t> waiters, uint64_t ended) {
  for (uint64_t id : waiters) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    RoutinePromise& p = it->second.frame.promise();
    if (p.wait_ != RoutineWait::Routine || p.awaited_ != ended) continue;
    p.wait_ = RoutineWait::Due;
    if (inTick_) woken_.push_back(id);
  }
}

void RoutineScheduler::DrainWakes() {
  // Depth first: a waiter that ends wakes its own waiters before the next waiter of the same
  // routine runs, as if each had been resumed from inside the step that ended its routine.
  auto flush = [this] {
    wakeStack_.insert(wakeStack_.end(), woken_.rbegin(), woken_.rend());
    woken_.clear();
  };
  flush();
  while (!wakeStack_.empty()) {
    uint64_t id = wakeStack_.back();
    wakeStack_.pop_back();
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second.frame.promise().wait_ == RoutineWait::Due) Step(id);
    flush();
  }
}

}  // namespace fb
