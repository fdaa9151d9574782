/*
 * Hands out shared models by name, building each on first request, and keeps a weak record of what
 * it built. Through that record triangles can be released after an upload and rebuilt inside the
 * same Model object, so pointers already handed out stay good.
 */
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

// Throws DataError with the file and what is wrong.
std::shared_ptr<Model> Build(const std::filesystem::path& contentDir, const std::string& name) {
  auto model = std::make_shared<Model>();
  model->name = name;
  if (name.rfind("primitive:", 0) == 0) {
    if (!Primitive(name.substr(10), model->mesh))
      throw DataError("unknown primitive '" + name.substr(10) +
                      "' (box, sphere, capsule, cylinder, cone, plane)");
    // Bounds outlive the triangles once those are on the GPU.
    model->bounds = model->mesh.ComputeBounds();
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
    // The requested name replaces the one in the file, because Triangles passes it back to Build
    // to find the same source again.
    model->name = name;
  }
  return model;
}
}  // namespace

std::shared_ptr<const Model> ModelCache::Get(const std::filesystem::path& contentDir,
                                             const std::string& name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  std::erase_if(built_, [](const auto& entry) { return entry.second.model.expired(); });
  // A throw here leaves no entry for the name, so the next request tries again.
  std::shared_ptr<Model> model = Build(contentDir, name);
  built_[model.get()] = {model, contentDir};
  models_[name] = model;
  return model;
}

ModelCache::Built* ModelCache::Find(const Model* model) {
  auto it = built_.find(model);
  // The key is a bare address that a later allocation may reuse, so an expired record must not
  // count as a match.
  if (it == built_.end() || it->second.model.expired()) return nullptr;
  return &it->second;
}

const Mesh& ModelCache::Triangles(const Model* model, bool keep) {
  Built* built = Find(model);
  if (!built) return model->mesh;
  std::shared_ptr<Model> held = built->model.lock();
  // Once set, keep stays set, even if a later reader passes false.
  built->keep = built->keep || keep;
  if (built->dropped) {
    // Cleared before the attempt, so a file that fails is not read again on every call.
    built->dropped = false;
    try {
      held->mesh = std::move(Build(built->contentDir, held->name)->mesh);
    } catch (const DataError&) {
      // The file went bad since it loaded: the reader gets no triangles, as for an empty model.
    }
  }
  // The reference lives inside the model, so the caller must hold the model while using it.
  return held->mesh;
}

void ModelCache::Uploaded(const Model* model) {
  Built* built = Find(model);
  if (!built || built->keep || built->dropped) return;
  Mesh& mesh = built->model.lock()->mesh;
  // Assigning a fresh mesh gives the memory back, whereas clearing the arrays would keep their
  // capacity.
  mesh = Mesh{};
  built->dropped = true;
}

}  // namespace fb
