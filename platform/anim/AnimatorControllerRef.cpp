#include "platform/anim/AnimatorControllerRef.h"

#include <filesystem>

#include "platform/anim/AnimatorController.h"
#include "platform/core/RunServices.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneLoader.h"

namespace fb {

template <>
struct FieldCodec<AnimatorControllerRef> {
  static const char* Name() { return "animator controller"; }
  // Reads from the running engine's content folder; null leaves the field unset.
  static void Read(AnimatorControllerRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const AnimatorControllerRef& r) { return ScriptValue::Text(r.name); }
};

void FieldCodec<AnimatorControllerRef>::Read(AnimatorControllerRef& out, const Json& j,
                                             LoadContext&) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string())
    throw DataError("expected a controller path such as \"animators/shark.json\", got " + j.dump());
  RunServices* engine = RunServices::Current();
  if (!engine) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  const std::string name = j.get<std::string>();
  const std::filesystem::path full =
      ContentPath::Resolve(engine->loader().contentDir(), name, "a controller");
  engine->loader().NoteUse(name);
  out = {name, engine->loader().assets().Get<AnimatorController>(full.string(), [&] {
           AnimatorController::LoadResult loaded =
               AnimatorController::Parse(ContentPath::Read(full, name), name);
           if (!loaded.Ok()) throw DataError(loaded.error);
           return loaded.controller;
         })};
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AnimatorControllerRef)
