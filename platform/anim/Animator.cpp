/*
 * Forwards parameter and state calls to one playback object, built on demand, and lets the
 * animation system drive it. The forwarding methods all go through Runtime(), so the first call,
 * even a getter, creates the playback, and a call after a controller swap replaces it. Enabling
 * lists the component with the system, which then calls Advance.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorRuntime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"

namespace fb {

Animator::Animator() = default;
Animator::~Animator() = default;

FB_COMPONENT(Animator) {
  type.Field("controller", &Animator::controller);
  type.Field("applyRootMotion", &Animator::applyRootMotion);
}

// A rebuild starts a fresh runtime and copies no parameter values from the old one, so set them
// after swapping the controller. Comparing builtFrom_ with controller.asset is what detects the
// swap.
AnimatorRuntime& Animator::Runtime() const {
  if (!runtime_ || (builtFrom_ != controller.asset && !advancing_)) {
    builtFrom_ = controller.asset;
    // The sink names the object when it writes: the object may have been renamed or moved.
    runtime_ = std::make_unique<AnimatorRuntime>(builtFrom_, [this](const std::string& warning) {
      WorldLog(gameObject().world())
          .Write(LogLevel::Warning, "Animator on " + gameObject().path() + ": " + warning);
    });
  }
  return *runtime_;
}

void Animator::SetTrigger(std::string_view name) {
  Runtime().SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  Runtime().ResetTrigger(name);
}
void Animator::SetBool(std::string_view name, bool value) {
  Runtime().SetBool(name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  Runtime().SetInteger(name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
  Runtime().SetFloat(name, value);
}

bool Animator::GetTrigger(std::string_view name) const {
  return Runtime().GetTrigger(name);
}
bool Animator::GetBool(std::string_view name) const {
  return Runtime().GetBool(name);
}
int Animator::GetInteger(std::string_view name) const {
  return Runtime().GetInteger(name);
}
float Animator::GetFloat(std::string_view name) const {
  return Runtime().GetFloat(name);
}

const std::string& Animator::CurrentState() const {
  return Runtime().CurrentState();
}
double Animator::NormalizedTime() const {
  return Runtime().NormalizedTime();
}

void Animator::Awake() {
  if (controller && controller.asset->RootMotion()) applyRootMotion = true;
}

void Animator::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
}

void Animator::Advance(double dt, const AnimatorRuntime::EventSink& onEvent) {
  AnimatorRuntime& runtime = Runtime();
  runtime.SetApplyRootMotion(applyRootMotion);
  // An event handler may swap the controller. The flag makes Runtime() keep the present object
  // until this call ends, since a rebuild would destroy it in mid-Advance.
  advancing_ = true;
  runtime.Advance(dt, onEvent);
  advancing_ = false;
}

}  // namespace fb
