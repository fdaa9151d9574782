#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/FieldCodec.h"
#include "platform/render/ModelCache.h"

namespace fb {

// A model named in scene data: "models/shark.json", or a primitive such as "primitive:box".
struct ModelRef {
  std::string name;
  const Model* model = nullptr;
};

// Models are built when the scene loads, so a bad name fails the load with file and object path.
template <>
struct FieldCodec<ModelRef> {
  static const char* Name() { return "model"; }
  static void Read(ModelRef& out, const Json& j, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a model name like \"models/shark.json\"");
    Engine* e = Engine::Current();
    std::filesystem::path content = e ? e->options().contentDir : std::filesystem::path("content");
    out.name = j.get<std::string>();
    out.model = &ModelCache::Instance().Get(content, out.name);
  }
  static ScriptValue Value(const ModelRef& m) { return ScriptValue::Text(m.name); }
};

}  // namespace fb
