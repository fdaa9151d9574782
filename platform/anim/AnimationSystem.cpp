#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Log.h"
#include "platform/core/RunServices.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/TypeInfo.h"

namespace fb {

void AnimationSystem::Add(Animator& animator) {
  if (animator.listed_) return;
  animator.listed_ = true;
  animators_.push_back(animator.id());
}

void AnimationSystem::Animate(double dt) {
  World& world = engine_.world();
  // Animators enabled by an event during this phase first advance next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Generations are unique per run, so a live slot with this id is the very animator listed.
    auto* animator = static_cast<Animator*>(ResolveComponent(world, animators_[i]));
    if (!animator || !animator->isActiveAndEnabled()) continue;
    animator->Advance(
        dt, [this, animator](const std::string& function) { Dispatch(*animator, function); });
  }
  std::erase_if(animators_, [&world](SlotId id) { return ResolveComponent(world, id) == nullptr; });
}

void AnimationSystem::Dispatch(Animator& animator, const std::string& function) {
  // An earlier event may have switched the animator or its object off.
  if (!animator.isActiveAndEnabled()) return;
  World& world = engine_.world();
  GameObject& object = animator.gameObject();
  // Operations may add components to the object; call the ones present when the event fired.
  std::vector<SlotId> targets;
  for (const auto& c : object.components()) targets.push_back(c->id());

  const std::string what = "animation event " + function;
  bool called = false;
  bool needsArgument = false;
  for (SlotId id : targets) {
    Component* c = ResolveComponent(world, id);
    if (!c || !c->type()) continue;
    const OperationInfo* op = c->type()->Operation(function);
    if (!op) continue;
    if (op->takesInt) {
      needsArgument = true;
      continue;
    }
    called = true;
    Guard(world, c, what.c_str(), [op, c] { op->invoke(*c, 0); });
  }
  if (called) return;
  const std::string path = object.path();
  if (!warned_.insert(path + '\n' + function).second) return;
  std::string message = "Animator on " + path + ": animation event '" + function +
                        "' calls no operation of a component on this object";
  if (needsArgument) message += " (an event passes no argument, and that operation takes one)";
  WorldLog(world).Write(LogLevel::Warning, message);
}

AnimationSystem* AnimationSystem::Current() {
  RunServices* e = RunServices::Current();
  return e ? e->system<AnimationSystem>() : nullptr;
}

AnimationSystem& InstallAnimation(RunServices& engine) {
  if (AnimationSystem* existing = engine.system<AnimationSystem>()) return *existing;
  return static_cast<AnimationSystem&>(engine.AddSystem(std::make_unique<AnimationSystem>(engine)));
}

}  // namespace fb
