#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace fb {

class Animator;
class RunServices;

// The animation phase: advances every enabled Animator on an active object by the scaled frame
// time, in the order they were first enabled (stable from frame to frame), and delivers clip
// events. An event calls the operation of that name (one without an argument) on every component
// of the animator's object whose type has it, each call guarded; an event that reaches no
// operation is logged once per object path.
class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(RunServices& engine) : engine_(engine) {}

  const char* Name() const override { return "animation"; }
  void Animate(double dt) override;

  // Called by an Animator when it is enabled; each one is listed once.
  void Add(Animator& animator);

  // The running engine's animation system, or null when there is none.
  static AnimationSystem* Current();

 private:
  void Dispatch(Animator& animator, const std::string& function);

  RunServices& engine_;
  std::vector<SlotId> animators_;
  std::unordered_set<std::string> warned_;  // object path + event name
};

// Adds the animation system to the engine (once; a second call returns the first). Install it
// before loading a scene: animators enabled without it are never advanced.
AnimationSystem& InstallAnimation(RunServices& engine);

}  // namespace fb
