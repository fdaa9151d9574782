#pragma once
#include <string>

#include "platform/data/FieldKind.h"

namespace fb {

struct Model;

// A model named in scene data: "models/shark.json", or a primitive such as "primitive:box".
struct ModelRef {
  std::string name;
  const Model* model = nullptr;
};

// Models are built when the scene loads, so a bad name fails the load with file and object path.
FB_DECLARE_FIELD_KIND(ModelRef);

}  // namespace fb
