#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ModelLibrary.h"

namespace fb {

// Models named by scene data ("models/shark.json", or a primitive such as "primitive:box"), each
// built once per process and shared by every run and renderer after that, until Clear().
class ModelCache {
 public:
  static ModelCache& Instance();
  // Throws DataError with the file and what is wrong.
  const Model& Get(const std::filesystem::path& contentDir, const std::string& name);
  void Clear() { models_.clear(); }
  // Builds every model again on its next use. Renderers still showing the old ones keep
  // pointers to them, so they stay alive (a developer's reload, not a player's path).
  void Refresh() {
    for (auto& [name, model] : models_) retired_.push_back(std::move(model));
    models_.clear();
  }

 private:
  std::map<std::string, std::unique_ptr<Model>> models_;
  std::vector<std::unique_ptr<Model>> retired_;
};

}  // namespace fb
