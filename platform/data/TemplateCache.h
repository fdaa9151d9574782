#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class Component;
class GameObject;
class SceneLoader;
class World;
struct FileSpec;

// Each template's ready object tree, built and decoded once per run: a copy is made by copying
// objects, components and fields, references inside the template re-pointed at the copy's own.
// Cleared with the loader's parsed files.
class TemplateCache {
 public:
  explicit TemplateCache(World& world);
  ~TemplateCache();
  TemplateCache(const TemplateCache&) = delete;
  TemplateCache& operator=(const TemplateCache&) = delete;

  // An unspawned copy of the template's root. A template that does not build throws its
  // DataError on every copy, without building again.
  GameObject& Copy(SceneLoader& loader, const FileSpec& parsed);
  // How many objects a copy makes (builds the ready tree when needed); DataError as Copy.
  size_t ObjectsPerCopy(SceneLoader& loader, const FileSpec& parsed);
  // Frees every ready tree (the world must still be alive).
  void Clear();

  struct Prototype;

 private:
  Prototype& Ready(SceneLoader& loader, const FileSpec& parsed,
                   std::shared_ptr<const FileSpec> owner);

  World& world_;
  std::unordered_map<const FileSpec*, std::unique_ptr<Prototype>> ready_;
};

}  // namespace fb
