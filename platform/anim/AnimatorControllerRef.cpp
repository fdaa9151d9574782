/*
 * Lets scene data name an animation controller by path and have it loaded into a reference. Read
 * gives ReadAssetField the texts describing what it expects and a callback that reads and parses
 * the file, while Value goes the other way and hands back the stored name as text.
 */
#include "platform/anim/AnimatorControllerRef.h"

#include <filesystem>

#include "platform/anim/AnimatorController.h"
#include "platform/core/RunServices.h"
#include "platform/data/AssetField.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"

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
  ReadAssetField(out, j, "a controller path such as \"animators/shark.json\"", "a controller",
                 [](const std::filesystem::path& full, const std::string& name, RunServices&) {
                   AnimatorController::LoadResult loaded =
                       AnimatorController::Parse(ContentPath::Read(full, name), name);
                   // Parse reports failure through its result, so it is turned into an exception
                   // here; otherwise a bad file would come back as an ordinary controller value.
                   if (!loaded.Ok()) throw DataError(loaded.error);
                   return loaded.controller;
                 });
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AnimatorControllerRef)
