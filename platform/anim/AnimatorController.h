#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class AnimParameterType { Trigger, Bool, Int, Float };
// "trigger", "bool", "int", "float", as data files and messages name them.
const char* AnimParameterTypeName(AnimParameterType t);

struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Trigger;
  bool defaultBool = false;  // triggers and bools
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

struct AnimEvent {
  double time = 0.0;  // seconds into the clip, within [0, length]
  std::string function;
};

struct AnimClip {
  std::string name;
  double length = 0.0;  // seconds, always > 0
  bool loop = false;
  std::vector<AnimEvent> events;  // sorted by time; equal times keep file order
};

struct AnimState {
  std::string name;
  AnimClip clip;
};

enum class AnimConditionOp {
  Set,    // trigger is set
  True,   // bool
  False,  // bool
  Greater,
  Less,
  Equals,
  NotEquals,
};

struct AnimCondition {
  int parameter = 0;  // index into Parameters()
  AnimConditionOp op = AnimConditionOp::Set;
  int intThreshold = 0;
  float floatThreshold = 0.0f;
};

struct AnimTransition {
  int from = 0;  // state index, or AnimatorController::kAnyState
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  // Normalised time (1 = end of the clip) the source state must have reached.
  std::optional<double> exitTime;
  // When false, the transition does not fire while its target is already the current state;
  // any-state transitions on a bool would otherwise restart their state every frame.
  bool canTransitionToSelf = true;
};

// A state machine definition loaded from JSON; immutable and shared by every runtime using it.
//
// {
//   "rootMotion": false,
//   "parameters": [{"name": "Attack", "type": "trigger"},
//                  {"name": "Speed", "type": "float", "default": 0}],
//   "defaultState": "Swim",
//   "states": [{"name": "Swim", "clip": {"name": "swim", "length": 1.0, "loop": true,
//               "events": [{"time": 0.3, "function": "Step"}]}}],
//   "transitions": [{"from": "any", "to": "Bite", "conditions": [{"parameter": "Attack"}]},
//                   {"from": "Bite", "to": "Swim", "exitTime": 1.0},
//                   {"from": "Swim", "to": "Dash",
//                    "conditions": [{"parameter": "Speed", "op": "greater", "value": 2}]}]
// }
//
// Condition ops: triggers take "set" (or no op), bools "true"/"false", ints and floats
// "greater"/"less"/"equals"/"notEquals" with a "value". A transition needs at least one condition
// or an exit time. Unknown keys are errors, so a misspelt key cannot silently do nothing.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  struct LoadResult {
    std::shared_ptr<const AnimatorController> controller;  // null on failure
    std::string error;                                     // "<file>: <element>: <problem>"
    bool Ok() const { return controller != nullptr; }
  };

  static LoadResult Load(const std::string& path);
  // `source` names the text in errors; its file stem becomes the controller's name.
  static LoadResult Parse(const std::string& text, const std::string& source);

  const std::string& Name() const { return name_; }
  const std::vector<AnimParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimState>& States() const { return states_; }
  const std::vector<AnimTransition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }  // -1 only for an empty controller
  bool RootMotion() const { return rootMotion_; }

  int FindParameter(std::string_view name) const;  // -1 when unknown
  int FindState(std::string_view name) const;      // -1 when unknown

 private:
  friend class AnimatorControllerParser;

  std::string name_;
  std::vector<AnimParameter> parameters_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  int defaultState_ = -1;
  bool rootMotion_ = false;
};

}  // namespace fb
