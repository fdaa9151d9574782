#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Instantiator.h"
#include "platform/data/AssetCache.h"
#include "platform/data/ObjectSpec.h"
#include "platform/data/TemplateCache.h"

namespace fb {

class World;
class GameObject;
class Transform;

// Reads scene and template files (JSON) from the content folder, checks every type, field,
// operation and reference against the component registry, and builds live objects from them.
class SceneLoader : public Instantiator {
 public:
  // What one load (a scene, or a template's first copy) may build, counting what its templates
  // expand to, and what template copies may make in one frame (a template that spawns itself
  // would otherwise grow without end). Past either the data is refused with a DataError.
  static constexpr size_t kMaxObjectsPerLoad = 200000;
  static constexpr size_t kMaxSpawnedPerFrame = 200000;

  SceneLoader(World& world, std::filesystem::path contentDir);

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // Parsed file, cached. Throws DataError naming the file, object path and the bad name.
  std::shared_ptr<const FileSpec> LoadFile(const std::string& relativePath);

  // Builds every root of a file as unspawned objects with all fields set. Errors (each naming
  // file, object path and what is wrong) are appended; on any error nothing is kept.
  std::vector<GameObject*> Build(const FileSpec& parsed, std::vector<std::string>& errors);

  // A template copy: copied from the template's ready tree (built on first use), placed,
  // attached and its hooks run. Throws DataError on bad data.
  GameObject& Instantiate(const FileSpec& parsed, const Transform* parent, const Vec3* position,
                          const struct Quat* rotation);
  // The same for a template reference (GameObject::Instantiate); an unset one is a fault.
  GameObject& Instantiate(const TemplateRef& t, const Transform* parent, const Vec3* position,
                          const Quat* rotation) override;

  // A new frame: template copies start from a fresh allowance.
  void NewFrame() {
    spawnedThisFrame_ = 0;
    mostSpawned_.clear();
  }

  // Forgets parsed files and templates' ready trees, so changed content is read again.
  void ClearCache() {
    cache_.clear();
    templates_.Clear();
    assets_.Clear();
  }
  // Clips, controllers and the like that scene data names: emptied with the rest.
  AssetCache& assets() { return assets_; }

  // Content files (relative paths) read for the open scene, including the ones that failed to
  // load: what a reload must watch. Model and animator fields add theirs with NoteUse.
  void NoteUse(const std::string& relativePath) { inUse_.insert(relativePath); }
  const std::set<std::string>& filesInUse() const { return inUse_; }
  void ForgetUses() { inUse_.clear(); }

 private:
  friend class LoadContext;
  std::filesystem::path Resolve(const std::string& relativePath) const;
  FileSpec Parse(const std::string& relativePath, const std::string& text);

  World& world_;
  std::filesystem::path contentDir_;
  std::map<std::string, std::shared_ptr<const FileSpec>> cache_;
  std::set<std::string> inUse_;
  std::vector<std::string> loading_;           // files being parsed, to refuse template cycles
  std::map<std::string, std::string> failed_;  // files that failed in the load under way
  TemplateCache templates_;
  AssetCache assets_;
  size_t spawnedThisFrame_ = 0;
  std::map<std::string, size_t> mostSpawned_;  // objects copied this frame, by template
};

}  // namespace fb
