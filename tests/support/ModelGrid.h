#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/mesh/ModelLibrary.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace fbtest {

// Every model of a content folder, uploaded once and laid out row after row in front of a camera
// under water: a picture for render checks and benchmarks that knows nothing of the game.
class ModelGrid {
 public:
  bool Build(fb::Renderer& renderer, const std::string& modelDir, std::string* error) {
    models_.LoadDirectory(modelDir);
    for (const std::string& name : models_.Names())
      meshes_.push_back(renderer.UploadMesh(models_.Find(name)->mesh));
    if (meshes_.empty() && error) *error = "no models in " + modelDir;
    return !meshes_.empty();
  }

  // `count` copies, four metres apart in rows of twelve, each turning slowly on its own phase.
  void Fill(fb::DrawList& list, int count, float time) const {
    list.items.clear();
    list.camera.position = {0, 9, -14};
    list.camera.rotation = fb::Quat::LookRotation(fb::Vec3{0, -0.45f, 1});
    list.camera.fovY = 60;
    list.camera.nearZ = 0.1f;
    list.camera.farZ = 220;
    list.light.direction = {0.35f, -1.0f, 0.5f};
    list.water.surfaceY = 15;
    list.water.time = time;
    for (int i = 0; i < count; ++i) {
      fb::Vec3 at{float(i % 12 - 6) * 4.0f + 2, 0, float(i / 12) * 4.0f};
      float yaw = time * 20 + float(i) * 37;
      list.items.push_back({meshes_[size_t(i) % meshes_.size()],
                            fb::Mat4::TRS(at, fb::Quat::Euler(0, yaw, 0), {1, 1, 1}),
                            fb::Color::White()});
    }
  }

 private:
  fb::ModelLibrary models_;
  std::vector<fb::MeshHandle> meshes_;
};

}  // namespace fbtest
