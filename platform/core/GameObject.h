#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

namespace fb {

class World;
class TemplateRef;
const TypeInfo* FindTypeInfo(const std::type_info& t);

// A component as T, or null. dynamic_cast compares type names on every miss, and game code asks
// this of every component of an object many times a frame; whether one dynamic type is a T never
// changes, so each T remembers the answer per dynamic type and then casts statically.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (requires { static_cast<T*>(c); }) {
    if (!c) return nullptr;
    struct Seen {
      const std::type_info* type;
      bool is;
    };
    thread_local std::vector<Seen> seen;
    const std::type_info* type = &typeid(*c);
    for (const Seen& s : seen)
      if (s.type == type) return s.is ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    seen.push_back({type, t != nullptr});
    return t;
  } else {
    return dynamic_cast<T*>(c);
  }
}

// A scene object: name, tag, own active flag, parent, ordered children, one transform and an
// ordered list of components. Objects live in the World; hold them through ObjectRef.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  TagId tagId() const { return tagId_; }
  void SetTag(std::string t);
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs creation/activation or deactivation hooks of the affected subtree before returning.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject& GetChild(int index) const;  // IndexFault past the end
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents (nullptr: to the scene roots). Keeps the world pose unless told otherwise.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Names from the scene root: "Canvas/SaveMePanel/Continue".
  std::string path() const;
  World& world() const { return *world_; }
  SlotId id() const { return id_; }
  bool destroyRequested() const { return destroyRequested_; }
  // Its removal has begun: it and everything below it go once their hooks have run.
  bool beingDestroyed() const { return destroyed_; }

  template <class T>
  T& AddComponent() {
    auto c = std::make_unique<T>();
    T& ref = *c;
    AttachComponent(std::move(c), HookMaskOf<T>(), FindTypeInfo(typeid(T)));
    return ref;
  }
  // Adds a component made elsewhere (the scene loader); hooks follow the object's state.
  Component& AttachComponent(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Scene-wide lookups and object life, as game code uses them.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  static GameObject& Instantiate(const TemplateRef& t);
  static GameObject& Instantiate(const TemplateRef& t, Vec3 position, Quat rotation);
  static GameObject& Instantiate(const TemplateRef& t, Transform& parent);
  // Removal at the end of this frame, or after `delay` seconds of game time.
  static void Destroy(GameObject& o, float delay = 0);
  static void Destroy(const ObjectRef& o, float delay = 0);
  static void DontDestroyOnLoad(GameObject& o);

 private:
  friend class World;
  World* world_;
  SlotId id_{};
  std::string name_;
  std::string tag_ = "Untagged";
  TagId tagId_ = 0;
  size_t tagSlot_ = 0;  // place in the world's list of this tag's objects
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool live_ = false;       // attached to the scene (false while a copy is still being built)
  bool prototype_ = false;  // a template's ready tree, only ever copied
  GameObject* parent_ = nullptr;
  size_t rootIndex_ = 0;  // place in the world's roots while this is a spawned root
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// Here, where the hierarchy is known: physics asks it of every body and collider each step.
inline uint64_t Transform::worldChangedAt() const {
  uint64_t latest = changedAt_;
  for (const GameObject* o = owner_->parent(); o; o = o->parent())
    latest = std::max(latest, o->transform().changedAt_);
  return latest;
}

}  // namespace fb
