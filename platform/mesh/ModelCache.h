#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mesh/ModelLibrary.h"

namespace fb {

// Models named by scene data ("models/shark.json", or a primitive such as "primitive:box"), each
// built once per process and shared by every run and renderer after that, until Clear().
class ModelCache {
 public:
  static ModelCache& Instance();
  // Throws DataError with the file and what is wrong. The cache keeps the model until Clear or
  // Refresh; a holder of the pointer keeps it for as long as it needs it.
  std::shared_ptr<const Model> Get(const std::filesystem::path& contentDir,
                                   const std::string& name);
  void Clear() {
    models_.clear();
    built_.clear();
  }
  // Builds every model again on its next use. Renderers still showing the old ones hold them
  // until they go, so a reload keeps no more than the scene it replaced.
  void Refresh() { models_.clear(); }

  // The model's triangles for a reader on the CPU, built again from its file when an upload let
  // them go. `keep` (a mesh collider) holds them from then on. A model the cache did not build
  // is returned as it is.
  const Mesh& Triangles(const Model* model, bool keep);
  // Once a model is on the GPU its vertex and index arrays go, unless a reader asked to keep
  // them; its bounds stay. Only the window's uploader calls this, so headless runs keep all.
  void Uploaded(const Model* model);

 private:
  struct Built {
    std::weak_ptr<Model> model;
    std::filesystem::path contentDir;
    bool keep = false;
    bool dropped = false;
  };
  Built* Find(const Model* model);

  std::map<std::string, std::shared_ptr<const Model>> models_;
  std::map<const Model*, Built> built_;  // every model built here that may still be held
};

}  // namespace fb
