#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/data/FieldCodec.h"

namespace fb {

// An animation controller named by scene data with its path inside the content folder
// ("animators/shark.json"). It is read when the scene loads, so a bad file fails the load.
struct AnimatorControllerRef {
  std::string name;                                      // as scene data wrote it
  std::shared_ptr<const AnimatorController> controller;  // null when unset

  explicit operator bool() const { return controller != nullptr; }

  // The controller at `name` inside `contentDir`, read once per run and shared after that.
  // Throws DataError naming the path and what is wrong with it.
  static AnimatorControllerRef Load(const std::filesystem::path& contentDir,
                                    const std::string& name);
};

template <>
struct FieldCodec<AnimatorControllerRef> {
  static const char* Name() { return "animator controller"; }
  // Reads from the running engine's content folder; null leaves the field unset.
  static void Read(AnimatorControllerRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const AnimatorControllerRef& r) { return ScriptValue::Text(r.name); }
};

}  // namespace fb
