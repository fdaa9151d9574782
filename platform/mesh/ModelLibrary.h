#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace fb {

// A procedural model: every part baked into one mesh (one draw), colours in the vertices.
struct Model {
  std::string name;
  std::string source;  // the file it came from
  Mesh mesh;
  Bounds bounds;
};

// Loads model descriptions (JSON, see content/models/README.md). A bad file is reported with its
// name and what is wrong, and skipped; it never takes other models down with it.
class ModelLibrary {
 public:
  // Loads every *.json in `dir` in name order; returns how many models loaded.
  int LoadDirectory(const std::string& dir);
  // False (and an entry in Errors()) when the file is unreadable or invalid.
  bool LoadFile(const std::string& path);
  // Parses `text` as if read from `sourceName`; the model is named after the file unless the JSON
  // gives a "name".
  bool LoadText(const std::string& text, const std::string& sourceName);

  // Null when no model of that name loaded.
  const Model* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return models_.size(); }

  // Every problem found so far, each "FILE: what is wrong".
  const std::vector<std::string>& Errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }

 private:
  std::map<std::string, Model> models_;
  std::vector<std::string> errors_;
};

}  // namespace fb
