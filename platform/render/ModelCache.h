#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

 private:
  std::map<std::string, std::unique_ptr<Model>> models_;
};

}  // namespace fb
