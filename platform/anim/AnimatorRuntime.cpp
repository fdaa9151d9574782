/*
 * Plays one controller: it keeps the current state, the seconds spent in it and a value for each
 * parameter, and moves playback on in Advance. A step adds the time, reports the clip events it
 * passed, then takes at most one transition. Events come before transitions, so a trigger set by
 * an event handler can already count in the same step. The controller is only read; without one
 * there is no state and Advance does nothing.
 */
#include "platform/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// A looping clip far shorter than a frame would otherwise report its events thousands of times
// in one Advance; past this many passes the older ones are dropped.
constexpr double kMaxLoopPassesPerAdvance = 64;

}  // namespace

// A null controller is replaced by an empty one, so controller_ is never null and the lookups need
// no check. values_ runs parallel to Parameters(): an index from Lookup fits both. Time-zero
// events of the default state wait for the first Advance, since there is no event sink here.
AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller,
                                 WarnSink warn)
    : controller_(controller ? std::move(controller)
                             : std::make_shared<const AnimatorController>()),
      warn_(std::move(warn)) {
  for (const AnimParameter& p : controller_->Parameters()) {
    values_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
  }
  rootMotion_ = controller_->RootMotion();
  state_ = controller_->DefaultState();
  entryPending_ = state_ >= 0;
}

void AnimatorRuntime::Warn(const std::string& message) const {
  if (warn_) warn_("animator '" + controller_->Name() + "': " + message);
}

// The typed setters and getters all come through here. A mismatch is warned about and answered
// with -1, never converted: GetInteger on a float parameter gives 0.
int AnimatorRuntime::Lookup(std::string_view name, AnimParameterType type,
                            const char* operation) const {
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Warn(std::string(operation) + ": unknown parameter '" + std::string(name) + "'");
    return -1;
  }
  const AnimParameterType actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    Warn(std::string(operation) + ": parameter '" + std::string(name) + "' is a " +
         AnimParameterTypeName(actual) + ", not a " + AnimParameterTypeName(type));
    return -1;
  }
  return index;
}

bool AnimatorRuntime::SetTrigger(std::string_view name) {
  const int i = Lookup(name, AnimParameterType::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
  return i >= 0;
}

bool AnimatorRuntime::ResetTrigger(std::string_view name) {
  const int i = Lookup(name, AnimParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
  return i >= 0;
}

bool AnimatorRuntime::SetBool(std::string_view name, bool value) {
  const int i = Lookup(name, AnimParameterType::Bool, "SetBool");
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
  return i >= 0;
}

bool AnimatorRuntime::SetInteger(std::string_view name, int value) {
  const int i = Lookup(name, AnimParameterType::Int, "SetInteger");
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
  return i >= 0;
}

bool AnimatorRuntime::SetFloat(std::string_view name, float value) {
  const int i = Lookup(name, AnimParameterType::Float, "SetFloat");
  if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
  return i >= 0;
}

bool AnimatorRuntime::GetTrigger(std::string_view name) const {
  const int i = Lookup(name, AnimParameterType::Trigger, "GetTrigger");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

bool AnimatorRuntime::GetBool(std::string_view name) const {
  const int i = Lookup(name, AnimParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

int AnimatorRuntime::GetInteger(std::string_view name) const {
  const int i = Lookup(name, AnimParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

float AnimatorRuntime::GetFloat(std::string_view name) const {
  const int i = Lookup(name, AnimParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

bool AnimatorRuntime::HasParameter(std::string_view name) const {
  return controller_->FindParameter(name) >= 0;
}

const std::string& AnimatorRuntime::CurrentState() const {
  static const std::string kNone;
  return state_ >= 0 ? controller_->States()[static_cast<std::size_t>(state_)].name : kNone;
}

// Does not wrap: time_ keeps growing on a looping clip, so 2.5 s into a 1.0 s loop gives 2.5, and
// exit times are compared with that. The parser's minimum clip length keeps the divisor above
// zero.
double AnimatorRuntime::NormalizedTime() const {
  if (state_ < 0) return 0.0;
  return time_ / controller_->States()[static_cast<std::size_t>(state_)].clip.length;
}

void AnimatorRuntime::Advance(double dt, const EventSink& onEvent) {
  if (state_ < 0) return;
  // Negative, NaN and infinite steps count as zero: no time passes, but transitions are still
  // tried.
  if (!(dt > 0.0) || !std::isfinite(dt)) dt = 0.0;
  if (entryPending_) Enter(state_, onEvent);

  const double from = time_;
  time_ += dt;
  FirePassedEvents(from, time_, onEvent);

  const std::vector<AnimTransition>& transitions = controller_->Transitions();
  const AnimTransition* chosen = nullptr;
  // Any-state transitions come first, even if listed later; within each group the first in file
  // order that holds wins.
  for (const AnimTransition& t : transitions) {
    if (t.from == AnimatorController::kAnyState && Holds(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const AnimTransition& t : transitions) {
      if (t.from == state_ && Holds(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return;

  // Only triggers of the chosen transition are consumed; others stay set for later. They are
  // cleared before Enter so that one set again by an entry event is not lost.
  for (const AnimCondition& c : chosen->conditions) {
    const auto& p = controller_->Parameters()[static_cast<std::size_t>(c.parameter)];
    if (p.type == AnimParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)].b = false;
  }
  // Time past the exit point is dropped: with a 1.0 s clip and exit time 1, a step reaching 1.02 s
  // starts the new state at 0.
  Enter(chosen->to, onEvent);
}

// With no conditions all_of is true, so the exit time alone decides.
bool AnimatorRuntime::Holds(const AnimTransition& t) const {
  if (t.to == state_ && !t.canTransitionToSelf) return false;
  if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [this](const AnimCondition& c) { return Holds(c); });
}

// Triggers and bools share b. Numbers compare in their own type, and strictly: for a float,
// greater than 2 is false at 2.0 and true at 2.5.
bool AnimatorRuntime::Holds(const AnimCondition& c) const {
  const Value& v = values_[static_cast<std::size_t>(c.parameter)];
  const bool isInt = controller_->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
                     AnimParameterType::Int;
  switch (c.op) {
    case AnimConditionOp::Set:
    case AnimConditionOp::True:
      return v.b;
    case AnimConditionOp::False:
      return !v.b;
    case AnimConditionOp::Greater:
      return isInt ? v.i > c.intThreshold : v.f > c.floatThreshold;
    case AnimConditionOp::Less:
      return isInt ? v.i < c.intThreshold : v.f < c.floatThreshold;
    case AnimConditionOp::Equals:
      return isInt ? v.i == c.intThreshold : v.f == c.floatThreshold;
    case AnimConditionOp::NotEquals:
      return isInt ? v.i != c.intThreshold : v.f != c.floatThreshold;
  }
  return false;
}

// State and time are set before events go out, so a handler asking for the current state sees the
// new one. Without a sink the change still happens.
void AnimatorRuntime::Enter(int state, const EventSink& onEvent) {
  state_ = state;
  time_ = 0.0;
  entryPending_ = false;
  if (!onEvent) return;
  for (const AnimEvent& e : controller_->States()[static_cast<std::size_t>(state)].clip.events) {
    if (e.time > 0.0) break;  // sorted
    onEvent(e.function);
  }
}

void AnimatorRuntime::FirePassedEvents(double from, double to, const EventSink& onEvent) const {
  if (!onEvent || to <= from) return;
  const AnimClip& clip = controller_->States()[static_cast<std::size_t>(state_)].clip;
  if (clip.events.empty()) return;
  if (!clip.loop) {
    for (const AnimEvent& e : clip.events) {
      // The window leaves out its start, so an event at time 0 stays with Enter and is not
      // reported twice.
      if (e.time > from && e.time <= to) onEvent(e.function);
    }
    return;
  }
  // Pass k puts an event at k * length + time. Successive windows (from, to] tile the time line
  // and each instant is computed alike every call, so each fires exactly once. Start one pass
  // early: rounding can put an end-of-pass event just past `from`.
  const double last = std::floor(to / clip.length);
  const double first =
      std::max({0.0, std::floor(from / clip.length) - 1.0, last - kMaxLoopPassesPerAdvance});
  // With length 1.0, a step from 0.9 to 1.4 tries passes 0 and 1; an event at 0.3 lands on 0.3 and
  // 1.3, and only 1.3 is in the window.
  for (double k = first; k <= last; k += 1.0) {
    for (const AnimEvent& e : clip.events) {
      const double at = k * clip.length + e.time;
      if (at > from && at <= to) onEvent(e.function);
    }
  }
}

}  // namespace fb
