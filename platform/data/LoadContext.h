#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class GameObject;
class Component;
class SceneLoader;
struct FileSpec;

// Resolves references by id while one file's objects are built, and collects errors with the file
// and object path they belong to.
class LoadContext {
 public:
  LoadContext(SceneLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

  GameObject& Object(const std::string& id) const;  // DataError when no object has this id
  Component& ComponentById(const std::string& id) const;
  std::shared_ptr<const FileSpec> Template(const std::string& path) const;
  void AddObject(const std::string& id, GameObject& o) { objects_[id] = &o; }
  void AddComponent(const std::string& id, Component& c) { components_[id] = &c; }

  const std::string& file() const { return file_; }
  std::string path;  // object being built, for messages
  void Error(const std::string& message);
  std::vector<std::string>& errors() { return *errors_; }
  void ShareErrors(std::vector<std::string>* sink) { errors_ = sink; }

 private:
  SceneLoader& loader_;
  std::string file_;
  std::unordered_map<std::string, GameObject*> objects_;
  std::unordered_map<std::string, Component*> components_;
  std::vector<std::string> ownErrors_;
  std::vector<std::string>* errors_ = &ownErrors_;
};

}  // namespace fb
