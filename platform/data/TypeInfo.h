#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ScriptValue.h"

namespace fb {

class Component;
class FieldKind;
class LoadContext;
class RefRemap;
using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  std::string typeName;
  const FieldKind* kind = nullptr;
  std::function<void*(Component&)> at;  // the field inside a component of the type

  void read(Component& c, const Json& j, LoadContext& ctx) const;  // throws DataError
  ScriptValue value(const Component& c) const;
  // Copies the field of a template's component into its copy, references re-pointed.
  void copy(Component& to, const Component& from, const RefRemap& remap) const;
};

// A class-level field: lives for the whole run and is reset when a fresh run starts.
struct ClassFieldInfo {
  std::string name;
  std::string typeName;
  std::function<ScriptValue()> value;
  std::function<void()> reset;
};

struct OperationInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> invoke;
};

// What the registry knows of a component type: its exact class name, fields and public operations.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Component>()> make;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<ClassFieldInfo> classFields;
  std::vector<OperationInfo> operations;

  const FieldInfo* Field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const ClassFieldInfo* ClassField(std::string_view n) const {
    for (auto& f : classFields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* Operation(std::string_view n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

}  // namespace fb
