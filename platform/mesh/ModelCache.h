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
  void Clear() { models_.clear(); }
  // Builds every model again on its next use. Renderers still showing the old ones hold them
  // until they go, so a reload keeps no more than the scene it replaced.
  void Refresh() { models_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const Model>> models_;
};

}  // namespace fb
