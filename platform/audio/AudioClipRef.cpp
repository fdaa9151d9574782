/*
 * Lets scene data name an audio clip. Read gives ReadAssetField a loader that fetches the file's
 * content through ContentPath, parses it in memory as WAV and returns the clip, turning a parse
 * failure into a DataError.
 */
#include "platform/audio/AudioClipRef.h"

#include <cstdint>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/RunServices.h"
#include "platform/data/AssetField.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"

namespace fb {

template <>
struct FieldCodec<AudioClipRef> {
  static const char* Name() { return "audio clip"; }
  // Reads from the running engine's content folder; null leaves the field unset.
  static void Read(AudioClipRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const AudioClipRef& r) { return ScriptValue::Text(r.name); }
};

void FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const Json& j, LoadContext&) {
  ReadAssetField(out, j, "a clip path such as \"audio/bite.wav\"", "a clip",
                 [](const std::filesystem::path& full, const std::string& name, RunServices&) {
                   const std::string text = ContentPath::Read(full, name);
                   // The span only views `text`, which must live until parsing ends; the clip
                   // keeps its own samples. The stem names the clip, while `name` labels errors.
                   AudioClip::LoadResult loaded = AudioClip::ParseWav(
                       full.stem().string(),
                       {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, name);
                   if (!loaded.Ok()) throw DataError(loaded.error);
                   return loaded.clip;
                 });
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AudioClipRef)
