/*
 * Loads controllers for scene fields and keeps them in a process-wide map, so objects naming the
 * same file share one definition. The field codec is the way in from scene data: it takes the
 * content folder from the running engine and calls AnimatorControllerRef::Load, which looks in the
 * map before it reads and parses. A value of the wrong type, a missing engine and a failed parse
 * all end as DataError.
 */
#include "platform/anim/AnimatorControllerRef.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"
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

namespace {

// Keyed by the full path, so runs over different content folders never share an entry.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

// A controller enters the map only after it has parsed, so a failed file is read again on the next
// call. The result carries the name as the caller wrote it, while sharing goes by the full path.
AnimatorControllerRef AnimatorControllerRef::Load(const std::filesystem::path& contentDir,
                                                  const std::string& name) {
  const std::filesystem::path full = ContentPath::Resolve(contentDir, name, "a controller");
  auto& cache = Cache();
  if (auto it = cache.find(full.string()); it != cache.end()) return {name, it->second};

  AnimatorController::LoadResult loaded =
      AnimatorController::Parse(ContentPath::Read(full, name), name);
  if (!loaded.Ok()) throw DataError(loaded.error);
  cache.emplace(full.string(), loaded.controller);
  return {name, loaded.controller};
}

void AnimatorControllerRef::ClearCache() {
  Cache().clear();
}

void FieldCodec<AnimatorControllerRef>::Read(AnimatorControllerRef& out, const Json& j,
                                             LoadContext&) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string())
    throw DataError("expected a controller path such as \"animators/shark.json\", got " + j.dump());
  Engine* engine = Engine::Current();
  if (!engine) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  // Comes before the load, so it is called even for a file that then fails.
  engine->loader().NoteUse(j.get<std::string>());
  out = AnimatorControllerRef::Load(engine->loader().contentDir(), j.get<std::string>());
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::AnimatorControllerRef)
