#include "platform/anim/AnimatorControllerRef.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"

namespace fb {

namespace {

// Keyed by the full path, so runs over different content folders never share an entry.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

AnimatorControllerRef AnimatorControllerRef::Load(const std::filesystem::path& contentDir,
                                                  const std::string& name) {
  std::filesystem::path rel(name);
  // Data names files inside the content folder only.
  if (name.empty() || rel.is_absolute())
    throw DataError("'" + name + "' is not a controller inside the content folder");
  for (const auto& part : rel)
    if (part == "..") throw DataError("'" + name + "' leaves the content folder");

  const std::filesystem::path full = (contentDir / rel).lexically_normal();
  auto& cache = Cache();
  if (auto it = cache.find(full.string()); it != cache.end()) return {name, it->second};

  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(name + ": cannot read file");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(name + ": read error");
  AnimatorController::LoadResult loaded = AnimatorController::Parse(text.str(), name);
  if (!loaded.Ok()) throw DataError(loaded.error);
  cache.emplace(full.string(), loaded.controller);
  return {name, loaded.controller};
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
  out = AnimatorControllerRef::Load(engine->loader().contentDir(), j.get<std::string>());
}

}  // namespace fb
