#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldCodec.h"

namespace fb {

// A sound clip named by scene data with its path inside the content folder ("audio/bite.wav").
// The clip is read when the scene loads, so a bad path fails the load instead of a later Play.
struct AudioClipRef {
  std::string name;                       // as scene data wrote it
  std::shared_ptr<const AudioClip> clip;  // null when unset

  explicit operator bool() const { return clip != nullptr; }

  // The clip at `name` inside `contentDir`, read once per run and shared after that.
  // Throws DataError naming the path and what is wrong with it.
  static AudioClipRef Load(const std::filesystem::path& contentDir, const std::string& name);
};

template <>
struct FieldCodec<AudioClipRef> {
  static const char* Name() { return "audio clip"; }
  // Reads from the running engine's content folder; null leaves the field unset.
  static void Read(AudioClipRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const AudioClipRef& r) { return ScriptValue::Text(r.name); }
};

}  // namespace fb
