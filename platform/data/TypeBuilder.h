#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/data/FieldKind.h"
#include "platform/data/TypeInfo.h"

namespace fb {

// Describes one component type to the registry: its fields, class-level fields and operations.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Members of a base class (a collider's isTrigger) register on each concrete type.
  template <class F, class B>
  TypeBuilder& Field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the field belongs to another type");
    FieldInfo f;
    f.name = std::move(name);
    f.kind = &FieldKindOf<F>::Get();
    f.typeName = f.kind->Name();
    f.at = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The static's value at registration is its value at the start of every run.
  template <class F>
  TypeBuilder& ClassField(std::string name, F* slot) {
    ClassFieldInfo f;
    f.name = std::move(name);
    const FieldKind* kind = &FieldKindOf<F>::Get();
    f.typeName = kind->Name();
    f.value = [slot, kind] { return kind->Value(slot); };
    auto initial = std::make_shared<F>(*slot);
    f.reset = [slot, initial] { *slot = *initial; };
    info_.classFields.push_back(std::move(f));
    return *this;
  }

  template <class R, class B>
  TypeBuilder& Operation(std::string name, R (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T>, "the operation belongs to another type");
    info_.operations.push_back(
        {std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class R, class B>
  TypeBuilder& Operation(std::string name, R (B::*fn)(int)) {
    static_assert(std::is_base_of_v<B, T>, "the operation belongs to another type");
    info_.operations.push_back(
        {std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace fb
