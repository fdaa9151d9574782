#pragma once
#include <string>
#include <vector>

#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderTypes.h"

namespace fb {

class Renderer;

// A flooded street built from content/models, for the render demo and benchmark: road, buildings
// both sides, parked cars, a bus, lamps, seaweed, a fish school, a diver and the shark in front of
// the camera.
class DemoStreet {
 public:
  // `length` in metres of street (about 1.2 objects a metre, the fog hides what lies past ~140 m);
  // `schoolSize` fish swim in plain view in front of the camera.
  bool Build(Renderer& renderer, const std::string& modelDir, float length, std::string* error,
             int schoolSize = 40);
  // Camera, light, water and items at `time` seconds.
  void Fill(DrawList& list, float time) const;
  int ObjectCount() const { return static_cast<int>(statics_.size() + fish_.size() + 2); }

 private:
  struct Placed {
    MeshHandle mesh;
    Vec3 position;
    float yaw = 0;
    Vec3 scale{1, 1, 1};
    Color color = Color::White();
  };
  std::vector<Placed> statics_;
  std::vector<Placed> fish_;
  MeshHandle shark_, diver_;
  ModelLibrary models_;
};

}  // namespace fb
