#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorControllerRef.h"
#include "platform/core/Component.h"

namespace fb {

class AnimationSystem;
class AnimatorRuntime;

// Plays an animation controller on its object. The animation system advances it each frame while
// it is enabled on an active object; clip events call operations of the object's components.
// Unknown parameter names and type mismatches are logged as warnings with the object's path.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;  // the runtime is complete only in Animator.cpp
  AnimatorControllerRef controller;
  // Switched on at creation when the controller asks for root motion; game code may change it.
  bool applyRootMotion = false;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);

  bool GetTrigger(std::string_view name) const;  // set and not yet consumed by a transition
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  const std::string& CurrentState() const;  // empty without a controller
  double NormalizedTime() const;            // see AnimatorRuntime::NormalizedTime

  void Awake() override;
  void OnEnable() override;
  ScriptValue Value() const override { return ScriptValue::Text(CurrentState()); }

 private:
  friend class AnimationSystem;

  // The playback of the current controller, rebuilt when game code swaps the controller.
  AnimatorRuntime& Runtime() const;
  void Advance(double dt, const std::function<void(const std::string&)>& onEvent);

  mutable std::unique_ptr<AnimatorRuntime> runtime_;
  mutable std::shared_ptr<const AnimatorController> builtFrom_;
  bool advancing_ = false;  // no rebuild while the runtime is reporting events
  bool listed_ = false;     // known to the animation system
};

}  // namespace fb
