/*
 * Looks up objects and components by the ids one file gave them, throwing DataError for an unknown
 * id, and hands template paths to the loader's cached files.
 */
#include "platform/data/LoadContext.h"

#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"

namespace fb {

GameObject& LoadContext::Object(const std::string& id) const {
  auto it = objects_.find(id);
  if (it == objects_.end()) throw DataError("no object with id '" + id + "' in this file");
  return *it->second;
}

Component& LoadContext::ComponentById(const std::string& id) const {
  auto it = components_.find(id);
  if (it == components_.end()) throw DataError("no component with id '" + id + "' in this file");
  return *it->second;
}

std::shared_ptr<const FileSpec> LoadContext::Template(const std::string& path) const {
  return loader_.LoadFile(path);
}

// Appends to whichever list errors_ points at, the context's own until ShareErrors redirects it.
void LoadContext::Error(const std::string& message) {
  errors_->push_back(file_ + ": " + (path.empty() ? "(file)" : path) + ": " + message);
}

}  // namespace fb
