#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Fault.h"

namespace fb {

class GameObject;
class Component;
class Transform;

// Slot index plus a generation that is unique for the whole run, so a handle to something
// destroyed (or from an earlier run) never resolves to whatever reused the slot.
struct SlotId {
  uint32_t index = 0;
  uint32_t gen = 0;
  constexpr bool operator==(const SlotId&) const = default;
};

GameObject* ResolveObject(SlotId id);
Component* ResolveComponent(SlotId id);
SlotId IdOf(const GameObject* o);
SlotId IdOf(const Component* c);

// Weak reference to a scene object. Destroyed or unset compares equal to null; using it raises a
// MissingReferenceFault.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const GameObject* o) : id_(o ? IdOf(o) : SlotId{}) {}
  ObjectRef(const GameObject& o) : id_(IdOf(&o)) {}

  GameObject* Get() const { return id_.gen ? ResolveObject(id_) : nullptr; }
  GameObject& operator*() const { return Checked(); }
  GameObject* operator->() const { return &Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const ObjectRef& o) const { return Get() == o.Get(); }
  SlotId id() const { return id_; }

 private:
  GameObject& Checked() const {
    GameObject* o = Get();
    if (!o)
      throw MissingReferenceFault(id_.gen ? "the object was destroyed" : "the object is not set");
    return *o;
  }
  SlotId id_;
};

// Weak reference to a component of type T. Converts implicitly only where T* would (towards a
// base); the other way is the checked `As<D>()`.
template <class T>
class Ref {
  static_assert(!std::is_const_v<T>, "hold a Ref<T>: a reference never grants const-only access");

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* c) : id_(c ? IdOf(static_cast<const Component*>(c)) : SlotId{}) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  Ref(const Ref<U>& o) : id_(o.id()) {}

  T* Get() const {
    // Generations are unique per run and conversions only go towards a base, so a live slot
    // with this id holds a T.
    return id_.gen ? static_cast<T*>(ResolveComponent(id_)) : nullptr;
  }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
  }
  SlotId id() const { return id_; }

  // The same component as a D, or null when it is not one (or is gone).
  template <class D>
  Ref<D> As() const {
    static_assert(std::is_base_of_v<Component, D>, "As<D>: D must be a component type");
    return Ref<D>(dynamic_cast<D*>(static_cast<Component*>(Get())));
  }

 private:
  T& Checked() const {
    T* c = Get();
    if (!c)
      throw MissingReferenceFault(id_.gen ? "the component was destroyed"
                                          : "the component is not set");
    return *c;
  }
  SlotId id_;
};

// Weak reference to an object's transform, as scene data names "transform" fields.
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}
  TransformRef(const Transform* t);
  TransformRef(const Transform& t) : TransformRef(&t) {}
  TransformRef(ObjectRef o) : obj_(o) {}

  Transform* Get() const;
  Transform& operator*() const { return Checked(); }
  Transform* operator->() const { return &Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const TransformRef& o) const { return Get() == o.Get(); }
  ObjectRef object() const { return obj_; }

 private:
  Transform& Checked() const;
  ObjectRef obj_;
};

}  // namespace fb
