#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/ScriptValue.h"

namespace fb {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;
struct TypeInfo;
// The registered name; defined with the registry, so core reads it without its header.
const std::string& TypeInfoName(const TypeInfo& t);

// Which lifecycle hooks a type overrides; only those are called, so a component without a frame
// hook costs nothing per frame.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookContactStay = 1u << 3,  // OnTriggerStay or OnCollisionStay: resting contacts skip the rest
};

// Base of every component. Hooks are public virtuals; a derived class overrides the ones it needs.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return runnable_; }
  uint32_t hooks() const { return hooks_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine r);
  void StopAllCoroutines();

  const TypeInfo* type() const { return type_; }
  const std::string& TypeName() const;
  SlotId id() const { return id_; }

  // Lifecycle hooks (see the engine contract for when each runs).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, delivered at the fixed clock to both sides.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // How a field holding this component reads to scripts (a label: its text; a bar: its value).
  virtual ScriptValue Value() const { return ScriptValue::None(); }

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  SlotId id_{};
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool runnable_ = false;  // enabled and its object active in the hierarchy
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool destroyed_ = false;
};

// Hook bits of T, from which hooks it (or a base between it and Component) declares.
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
    m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)> ||
                !std::is_same_v<decltype(&T::OnCollisionStay),
                                decltype(&Component::OnCollisionStay)>)
    m |= kHookContactStay;
  return m;
}

}  // namespace fb
