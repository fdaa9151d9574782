/*
 * Turns a clip path from scene data into a shared, parsed clip. The field reader takes the content
 * folder from the running engine and passes it with the path to Load, which resolves the path,
 * looks in a process-wide cache and parses the file only on a miss.
 */
#include "platform/audio/AudioClipRef.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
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

namespace {

// Keyed by the full path, so runs over different content folders never share an entry.
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

}  // namespace

AudioClipRef AudioClipRef::Load(const std::filesystem::path& contentDir, const std::string& name) {
  const std::filesystem::path full = ContentPath::Resolve(contentDir, name, "a clip");
  auto& cache = Cache();
  // A hit pairs the cached clip with this caller's own name, not the one it was first loaded
  // under.
  if (auto it = cache.find(full.string()); it != cache.end()) return {name, it->second};

  std::string text = ContentPath::Read(full, name);
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  AudioClip::LoadResult loaded = AudioClip::ParseWav(full.stem().string(), bytes, name);
  // Throwing before the emplace keeps failures out of the cache, so a later Load of the same path
  // reads the file again.
  if (!loaded.Ok()) throw DataError(loaded.error);
  cache.emplace(full.string(), loaded.clip);
  return {name, loaded.clip};
}

void FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const Json& j, LoadContext&) {
  // Null is handled before the engine is looked up, so a field can be cleared with no engine
  // running.
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string())
    throw DataError("expected a clip path such as \"audio/bite.wav\", got " + j.dump());
  Engine* engine = Engine::Current();
  if (!engine) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  out = AudioClipRef::Load(engine->loader().contentDir(), j.get<std::string>());
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AudioClipRef)
