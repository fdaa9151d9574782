/*
 * Resolves a model name in scene data through the shared ModelCache while the scene is read, so
 * code holding the ModelRef finds the pointer already filled in.
 */
#include "platform/mesh/ModelRef.h"

#include "platform/core/RunServices.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneLoader.h"
#include "platform/mesh/ModelCache.h"

namespace fb {

template <>
struct FieldCodec<ModelRef> {
  static const char* Name() { return "model"; }
  static void Read(ModelRef& out, const Json& j, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a model name like \"models/shark.json\"");
    RunServices* e = RunServices::Current();
    std::filesystem::path content = e ? e->loader().contentDir() : std::filesystem::path("content");
    out.name = j.get<std::string>();
    // Names such as "primitive:box" are not noted with the loader; searching from position 0 tests
    // only the prefix.
    if (e && out.name.rfind("primitive:", 0) != 0) e->loader().NoteUse(out.name);
    out.held = ModelCache::Instance().Get(content, out.name);
    out.model = out.held.get();
  }
  static ScriptValue Value(const ModelRef& m) { return ScriptValue::Text(m.name); }
};

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::ModelRef)
