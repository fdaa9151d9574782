#include "platform/audio/AudioClipRef.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/RunServices.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneLoader.h"

namespace fb {

template <>
struct FieldCodec<AudioClipRef> {
  static const char* Name() { return "audio clip"; }
  // Reads from the running engine's content folder; null leaves the field unset.
  static void Read(AudioClipRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const AudioClipRef& r) { return ScriptValue::Text(r.name); }
};

void FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const Json& j, LoadContext&) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string())
    throw DataError("expected a clip path such as \"audio/bite.wav\", got " + j.dump());
  RunServices* engine = RunServices::Current();
  if (!engine) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  const std::string name = j.get<std::string>();
  const std::filesystem::path full =
      ContentPath::Resolve(engine->loader().contentDir(), name, "a clip");
  engine->loader().NoteUse(name);
  out = {name, engine->loader().assets().Get<AudioClip>(full.string(), [&] {
           std::string text = ContentPath::Read(full, name);
           std::vector<std::uint8_t> bytes(text.begin(), text.end());
           AudioClip::LoadResult loaded = AudioClip::ParseWav(full.stem().string(), bytes, name);
           if (!loaded.Ok()) throw DataError(loaded.error);
           return loaded.clip;
         })};
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AudioClipRef)
