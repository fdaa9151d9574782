#include "platform/mesh/ModelCache.h"

#include "platform/data/ContentPath.h"
#include "platform/data/DataError.h"
#include "platform/mesh/MeshBuilder.h"

namespace fb {

ModelCache& ModelCache::Instance() {
  static ModelCache cache;
  return cache;
}

namespace {
bool Primitive(const std::string& kind, Mesh& out) {
  if (kind == "box")
    out = MeshBuilder::Box({1, 1, 1});
  else if (kind == "sphere")
    out = MeshBuilder::Sphere(0.5f);
  else if (kind == "capsule")
    out = MeshBuilder::Capsule(0.5f, 2.0f);
  else if (kind == "cylinder")
    out = MeshBuilder::Cylinder(0.5f, 2.0f);
  else if (kind == "cone")
    out = MeshBuilder::Cone(0.5f, 1.0f);
  else if (kind == "plane")
    out = MeshBuilder::Plane(10, 10);
  else
    return false;
  return true;
}
}  // namespace

std::shared_ptr<const Model> ModelCache::Get(const std::filesystem::path& contentDir,
                                             const std::string& name) {
  std::string key = name;
  if (auto it = models_.find(key); it != models_.end()) return it->second;
  auto model = std::make_shared<Model>();
  model->name = name;
  if (name.rfind("primitive:", 0) == 0) {
    if (!Primitive(name.substr(10), model->mesh))
      throw DataError("unknown primitive '" + name.substr(10) +
                      "' (box, sphere, capsule, cylinder, cone, plane)");
  } else {
    std::filesystem::path full = ContentPath::Resolve(contentDir, name, "a model");
    ModelLibrary lib;
    if (!lib.LoadText(ContentPath::Read(full, name), full.string())) {
      std::string why = lib.Errors().empty() ? "cannot load" : lib.Errors().back();
      throw DataError("model " + name + ": " + why);
    }
    auto names = lib.Names();
    if (names.empty()) throw DataError("model " + name + ": no model in the file");
    *model = *lib.Find(names.front());
    model->name = name;
  }
  models_[key] = model;
  return model;
}

}  // namespace fb
