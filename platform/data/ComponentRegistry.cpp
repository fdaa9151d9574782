/*
 * Holds the table of component types, filled by registrations at start-up and then searched by
 * class name or C++ type. One list owns the records, and both maps point into it.
 */
#include "platform/data/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace fb {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so registrations running during static initialization find it ready
  // whatever order the source files start in.
  static ComponentRegistry registry;
  return registry;
}

TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type) {
  if (byName_.count(name)) {
    // Two types under one name would make scene data ambiguous; a build error in spirit.
    std::fprintf(stderr, "component type '%s' registered twice\n", name.c_str());
    std::abort();
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // The record has its own heap allocation, so this pointer stays valid when types_ grows and
  // moves its elements.
  TypeInfo* p = info.get();
  types_.push_back(std::move(info));
  byName_[name] = p;
  byType_[type] = p;
  return *p;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(const std::type_info& t) const {
  auto it = byType_.find(std::type_index(t));
  return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::ResetClassFields() {
  for (auto& t : types_)
    for (auto& f : t->classFields) f.reset();
}

const std::string& TypeInfoName(const TypeInfo& t) {
  return t.name;
}

const TypeInfo* FindTypeInfo(const std::type_info& t) {
  return ComponentRegistry::Instance().Find(t);
}

}  // namespace fb
