#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace fb {

struct TypeInfo;

// Parsed, validated form of one object of a scene or template file; built into live objects many
// times without parsing again.
struct ComponentSpec {
  const TypeInfo* type = nullptr;
  std::string id;
  bool enabled = true;
  nlohmann::json fields;  // object: field name -> value
};

struct ObjectSpec {
  std::string id;
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position{};
  Vec3 rotation{};  // Euler degrees
  Vec3 scale{1, 1, 1};
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  // A nested copy of a template file in place of this object (its pose and name override the
  // template's).
  std::shared_ptr<const struct FileSpec> instance;
  bool hasName = false, hasTag = false, hasActive = false, hasPosition = false, hasRotation = false,
       hasScale = false;
};

// A whole file: a scene has several roots, a template exactly one.
struct FileSpec : std::enable_shared_from_this<FileSpec> {
  std::string file;  // path relative to the content folder, for messages
  std::vector<ObjectSpec> roots;
};

}  // namespace fb
