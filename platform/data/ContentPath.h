#pragma once
#include <filesystem>
#include <string>

namespace fb {

// A file named by data (scene, template, model, clip, animator): always inside the content folder.
struct ContentPath {
  // The full path of `name` under `contentDir`; DataError for an empty or absolute name, or one
  // that climbs out with "..". `what` names the kind of file in the message ("a clip").
  static std::filesystem::path Resolve(const std::filesystem::path& contentDir,
                                       const std::string& name, const char* what = "a file");
  // The whole file as text; DataError naming the file when it cannot be read.
  static std::string Read(const std::filesystem::path& full, const std::string& name);
};

}  // namespace fb
