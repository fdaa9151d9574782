#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldKind.h"

namespace fb {

// A sound clip named by scene data with its path inside the content folder ("audio/bite.wav").
// The clip is read when the scene loads, so a bad path fails the load instead of a later Play.
struct AudioClipRef {
  std::string name;                       // as scene data wrote it
  std::shared_ptr<const AudioClip> clip;  // null when unset

  explicit operator bool() const { return clip != nullptr; }

  // The clip at `name` inside `contentDir`. Read once per process and shared by every later run
  // (tests make many): the cache is never emptied, so a file changed on disk is not read again.
  // Throws DataError naming the path and what is wrong with it.
  static AudioClipRef Load(const std::filesystem::path& contentDir, const std::string& name);
};

FB_DECLARE_FIELD_KIND(AudioClipRef);

}  // namespace fb
