#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace fb {

// One object's playback of a controller: parameter values, current state, time in it.
//
// Each Advance moves playback, reports the events it passed, then takes at most one transition
// (any-state transitions first, then the current state's, each in file order). Triggers latch
// until a transition that tests them fires. Unknown parameters and type mismatches go to the
// warning sink and the call returns false (getters return the type's zero).
class AnimatorRuntime {
 public:
  using WarnSink = std::function<void(const std::string&)>;
  using EventSink = std::function<void(const std::string& function)>;

  // Starts in the controller's default state; its time-0 events arrive with the first Advance.
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller,
                           WarnSink warn = {});

  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool SetBool(std::string_view name, bool value);
  bool SetInteger(std::string_view name, int value);
  bool SetFloat(std::string_view name, float value);

  bool GetTrigger(std::string_view name) const;  // whether it is set (not yet consumed)
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  const std::string& CurrentState() const;  // empty for an empty controller
  // Time in the state over the clip length. Not wrapped: 2.5 on a loop is half-way through the
  // third pass; beyond 1 on a one-shot means it has ended and holds its last pose.
  double NormalizedTime() const;
  double StateTime() const { return time_; }  // seconds since the state was entered

  bool ApplyRootMotion() const { return rootMotion_; }
  void SetApplyRootMotion(bool on) { rootMotion_ = on; }

  // Moves playback by dt seconds (negative or non-finite counts as 0) and reports each event
  // passed, in time order, through onEvent. Entering a state reports its time-0 events at once.
  void Advance(double dt, const EventSink& onEvent);

  const AnimatorController& Controller() const { return *controller_; }

 private:
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };

  // Index of the parameter if it exists and has the type; warns and returns -1 otherwise.
  int Lookup(std::string_view name, AnimParameterType type, const char* operation) const;
  bool Holds(const AnimTransition& t) const;
  bool Holds(const AnimCondition& c) const;
  void Enter(int state, const EventSink& onEvent);
  void FirePassedEvents(double from, double to, const EventSink& onEvent) const;
  void Warn(const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  WarnSink warn_;
  std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0.0;
  bool entryPending_ = false;
  bool rootMotion_ = false;
};

}  // namespace fb
