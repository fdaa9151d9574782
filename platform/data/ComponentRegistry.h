#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/List.h"
#include "platform/data/Binding.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/TypeBuilder.h"
#include "platform/data/TypeInfo.h"

namespace fb {

// Light on purpose: a component's source sees the field kinds' interface only, never the JSON
// library or the codecs (platform/data/FieldCodec.cpp).
//
// Every component type registers itself once with its exact class name, its fields and its public
// operations. Scene files and scenario scripts reach components only through this registry.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  TypeBuilder<T> Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& t) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
  // Class-level fields back to their first values, so each run (or test) starts fresh.
  void ResetClassFields();

 private:
  TypeInfo& Add(std::string name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
TypeBuilder<T> ComponentRegistry::Register(std::string name) {
  TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
  info.hooks = HookMaskOf<T>();
  info.make = [] { return std::unique_ptr<Component>(new T()); };
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return TypeBuilder<T>(info);
}

// Registers a component type at start-up:
//   FB_COMPONENT(Loading) { type.Field("loadindtime", &Loading::loadindtime); }
#define FB_COMPONENT(T) FB_COMPONENT_NAMED(T, #T)
#define FB_COMPONENT_NAMED(T, NAME)                                 \
  static void fbDescribe_##T(::fb::TypeBuilder<T>& type);           \
  static const bool fbRegistered_##T = [] {                         \
    auto b = ::fb::ComponentRegistry::Instance().Register<T>(NAME); \
    fbDescribe_##T(b);                                              \
    return true;                                                    \
  }();                                                              \
  static void fbDescribe_##T([[maybe_unused]] ::fb::TypeBuilder<T>& type)

}  // namespace fb
