#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/data/FieldKind.h"

namespace fb {

// An animation controller named by scene data with its path inside the content folder
// ("animators/shark.json"). It is read when the scene loads, so a bad file fails the load.
struct AnimatorControllerRef {
  std::string name;                                      // as scene data wrote it
  std::shared_ptr<const AnimatorController> controller;  // null when unset

  explicit operator bool() const { return controller != nullptr; }

  // The controller at `name` inside `contentDir`. Read once per process and shared by every later
  // run: the cache is never emptied, so a file changed on disk is not read again.
  // Throws DataError naming the path and what is wrong with it.
  static AnimatorControllerRef Load(const std::filesystem::path& contentDir,
                                    const std::string& name);
};

FB_DECLARE_FIELD_KIND(AnimatorControllerRef);

}  // namespace fb
