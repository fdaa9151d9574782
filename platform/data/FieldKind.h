#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/core/ScriptValue.h"
#include "platform/core/Watched.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {

class Component;
class LoadContext;
class TemplateRef;
struct Binding;
using Json = nlohmann::json;

// Where the copy of a template finds its own objects: the copy's object or component standing
// where the template had the one with this id, or null for one outside the template.
class RefRemap {
 public:
  virtual GameObject* Object(SlotId templateObject) const = 0;
  virtual Component* ComponentAt(SlotId templateComponent) const = 0;

 protected:
  ~RefRemap() = default;
};

// How one field type reads from scene data, reads to scripts and copies into a template's copy.
// The implementations live in compiled units, so a component's source sees only this interface.
class FieldKind {
 public:
  virtual const char* Name() const = 0;
  virtual void Read(void* field, const Json& j, LoadContext& ctx) const = 0;  // throws DataError
  virtual ScriptValue Value(const void* field) const = 0;
  virtual void Copy(void* to, const void* from, const RefRemap& remap) const = 0;

 protected:
  ~FieldKind() = default;
};

// FieldKindOf<F>::Get() is the kind of a field of type F.
template <class F, class Enable = void>
struct FieldKindOf;

#define FB_DECLARE_FIELD_KIND(...)  \
  template <>                       \
  struct FieldKindOf<__VA_ARGS__> { \
    static const FieldKind& Get();  \
  }
FB_DECLARE_FIELD_KIND(int);
FB_DECLARE_FIELD_KIND(float);
FB_DECLARE_FIELD_KIND(double);
FB_DECLARE_FIELD_KIND(bool);
FB_DECLARE_FIELD_KIND(std::string);
FB_DECLARE_FIELD_KIND(Vec2);
FB_DECLARE_FIELD_KIND(Vec3);
FB_DECLARE_FIELD_KIND(Quat);
FB_DECLARE_FIELD_KIND(Color);
FB_DECLARE_FIELD_KIND(ObjectRef);
FB_DECLARE_FIELD_KIND(TransformRef);
FB_DECLARE_FIELD_KIND(TemplateRef);
FB_DECLARE_FIELD_KIND(Binding);

// A component reference: the first component of the right type on the referenced object, or the
// one named by its id.
class ComponentRefKind final : public FieldKind {
 public:
  using Is = bool (*)(const Component&);
  using Set = void (*)(void* field, Component* c);
  using Get = Component* (*)(const void* field);
  ComponentRefKind(Is is, Set set, Get get, const std::type_info& type)
      : is_(is), set_(set), get_(get), type_(type) {}
  const char* Name() const override;
  void Read(void* field, const Json& j, LoadContext& ctx) const override;
  ScriptValue Value(const void* field) const override;
  void Copy(void* to, const void* from, const RefRemap& remap) const override;

 private:
  Is is_;
  Set set_;
  Get get_;
  const std::type_info& type_;
};

template <class T>
struct FieldKindOf<Ref<T>> {
  static const FieldKind& Get() {
    static const ComponentRefKind kind(
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        [](void* f, Component* c) { *static_cast<Ref<T>*>(f) = Ref<T>(static_cast<T*>(c)); },
        [](const void* f) -> Component* { return static_cast<const Ref<T>*>(f)->Get(); },
        typeid(T));
    return kind;
  }
};

// A list of any field type, read whole or not at all.
class ListKind final : public FieldKind {
 public:
  struct Ops {
    size_t (*size)(const void* list);
    void* (*at)(void* list, size_t i);
    void (*resize)(void* list, size_t n);
    void (*swap)(void* a, void* b);
    void* (*make)();
    void (*free)(void* list);
  };
  ListKind(const FieldKind& element, Ops ops) : element_(element), ops_(ops) {}
  const char* Name() const override;
  void Read(void* field, const Json& j, LoadContext& ctx) const override;
  ScriptValue Value(const void* field) const override;
  void Copy(void* to, const void* from, const RefRemap& remap) const override;

 private:
  const FieldKind& element_;
  Ops ops_;
};

template <class T>
std::vector<T>& ItemsOf(std::vector<T>& v) {
  return v;
}
template <class T>
std::vector<T>& ItemsOf(List<T>& l) {
  return l.vec();
}

// List operations on a std::vector or a List.
template <class C>
ListKind::Ops ListOps() {
  return {[](const void* l) { return ItemsOf(*static_cast<C*>(const_cast<void*>(l))).size(); },
          [](void* l, size_t i) -> void* { return &ItemsOf(*static_cast<C*>(l))[i]; },
          [](void* l, size_t n) { ItemsOf(*static_cast<C*>(l)).resize(n); },
          [](void* a, void* b) { ItemsOf(*static_cast<C*>(a)).swap(ItemsOf(*static_cast<C*>(b))); },
          []() -> void* { return new C(); },
          [](void* l) { delete static_cast<C*>(l); }};
}

template <class T>
struct FieldKindOf<List<T>> {
  static const FieldKind& Get() {
    static const ListKind kind(FieldKindOf<T>::Get(), ListOps<List<T>>());
    return kind;
  }
};

template <class T>
struct FieldKindOf<std::vector<T>> {
  static const FieldKind& Get() {
    static const ListKind kind(FieldKindOf<T>::Get(), ListOps<std::vector<T>>());
    return kind;
  }
};

// A watched field reads, shows and copies as its plain value; each write counts as one.
template <class T>
class WatchedKind final : public FieldKind {
 public:
  const char* Name() const override { return Plain().Name(); }
  void Read(void* field, const Json& j, LoadContext& ctx) const override {
    T v = *static_cast<Watched<T>*>(field);
    Plain().Read(&v, j, ctx);
    *static_cast<Watched<T>*>(field) = v;
  }
  ScriptValue Value(const void* field) const override {
    const T v = *static_cast<const Watched<T>*>(field);
    return Plain().Value(&v);
  }
  void Copy(void* to, const void* from, const RefRemap& remap) const override {
    const T v = *static_cast<const Watched<T>*>(from);
    T out = *static_cast<Watched<T>*>(to);
    Plain().Copy(&out, &v, remap);
    *static_cast<Watched<T>*>(to) = out;
  }

 private:
  static const FieldKind& Plain() { return FieldKindOf<T>::Get(); }
};

template <class T>
struct FieldKindOf<Watched<T>> {
  static const FieldKind& Get() {
    static const WatchedKind<T> kind;
    return kind;
  }
};

// A plain struct written in scene data as an object with exactly its described keys, every one
// of them required. The struct says what it holds:
//   struct Cars { ObjectRef Car; std::string titile;
//     static void Describe(fb::RecordBuilder<Cars>& r) {
//       r.Field("Car", &Cars::Car).Field("titile", &Cars::titile); } };
class RecordKind final : public FieldKind {
 public:
  struct Member {
    std::string name;
    const FieldKind* kind;
    std::function<void*(void*)> at;
  };
  struct Ops {
    void* (*make)();
    void (*free)(void*);
    void (*move)(void* to, void* from);
  };
  explicit RecordKind(Ops ops) : ops_(ops) {}
  const char* Name() const override;
  void Read(void* field, const Json& j, LoadContext& ctx) const override;
  ScriptValue Value(const void* field) const override;
  void Copy(void* to, const void* from, const RefRemap& remap) const override;
  std::vector<Member>& members() { return members_; }

 private:
  Ops ops_;
  std::vector<Member> members_;
};

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordKind& kind) : kind_(kind) {}
  template <class F>
  RecordBuilder& Field(std::string name, F R::*member) {
    kind_.members().push_back({std::move(name), &FieldKindOf<F>::Get(), [member](void* r) -> void* {
                                 return &(static_cast<R*>(r)->*member);
                               }});
    return *this;
  }

 private:
  RecordKind& kind_;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
  R::Describe(b);
};

template <class R>
struct FieldKindOf<R, std::enable_if_t<DescribedRecord<R>>> {
  static const FieldKind& Get() {
    static const RecordKind kind = [] {
      RecordKind k(
          {[]() -> void* { return new R(); }, [](void* r) { delete static_cast<R*>(r); },
           [](void* to, void* from) { *static_cast<R*>(to) = std::move(*static_cast<R*>(from)); }});
      RecordBuilder<R> b(k);
      R::Describe(b);
      return k;
    }();
    return kind;
  }
};

}  // namespace fb
