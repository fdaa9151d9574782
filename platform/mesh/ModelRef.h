#pragma once
#include <memory>
#include <string>

#include "platform/data/FieldKind.h"

namespace fb {

struct Model;

// A model named in scene data: "models/shark.json", or a primitive such as "primitive:box".
struct ModelRef {
  std::string name;
  const Model* model = nullptr;
  std::shared_ptr<const Model> held;  // keeps `model` alive past a reload of the cache
};

// Models are built when the scene loads, so a bad name fails the load with file and object path.
FB_DECLARE_FIELD_KIND(ModelRef);

}  // namespace fb
