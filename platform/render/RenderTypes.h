#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/ParticleBatch.h"

namespace fb {

// Handles carry a generation: a handle to a released mesh or texture never aliases a new one.
// The default (zero) handle is null.
struct MeshHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const TextureHandle&) const = default;
};

// Fractions of the framebuffer, origin bottom-left.
struct Viewport {
  float x = 0, y = 0, width = 1, height = 1;
};

struct RenderCamera {
  Vec3 position;
  Quat rotation;    // forward is rotation * +z
  float fovY = 60;  // degrees
  float nearZ = 0.1f;
  float farZ = 250;
  Viewport viewport;
};

struct DirectionalLight {
  Vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
  Color color{1.0f, 0.97f, 0.9f};
  Color ambient{0.28f, 0.36f, 0.42f};
};

// The look of the water around the camera. With `underwater` off the backdrop is still the
// gradient, without fog, depth tint, caustics or shafts.
struct WaterLook {
  bool underwater = true;
  float surfaceY = 12;                      // world height of the water surface
  Color topColor{0.32f, 0.66f, 0.74f};      // looking up towards the surface
  Color horizonColor{0.09f, 0.34f, 0.44f};  // looking straight ahead
  Color bottomColor{0.02f, 0.09f, 0.15f};   // looking down
  Color deepTint{0.04f, 0.10f, 0.30f};      // what everything tends to at depthRange
  float depthRange = 40;                    // metres below the surface at which deepTint is reached
  float fogDensity = 0.035f;                // per metre
  float caustics = 1;  // strength of the dancing light on upward surfaces, 0 off
  float shafts = 1;    // strength of the light shafts, 0 off
  float time = 0;      // seconds, drives caustics and shafts
};

struct DrawItem {
  MeshHandle mesh;
  Mat4 world;
  Color color = Color::White();  // multiplies the vertex colours; alpha below 1 blends
  TextureHandle texture;         // null: untextured
};

// Everything one camera sees in a frame. Colours are taken as they appear on screen (no gamma
// conversion), as a scene designer picks them.
struct DrawList {
  RenderCamera camera;
  DirectionalLight light;
  WaterLook water;
  bool clear = true;  // clears the viewport's depth; the backdrop fills what nothing covers
  std::vector<DrawItem> items;
  std::vector<ParticleBatch> particles;  // drawn over the scene, after its blended items
};

struct RenderStats {
  int items = 0;    // submitted
  int drawn = 0;    // survived culling
  int culled = 0;   // outside the view
  int skipped = 0;  // null or released mesh
  int drawCalls = 0;
  // GL state set between draws: programs, vertex arrays, textures, instance data, winding.
  int stateChanges = 0;
  int64_t triangles = 0;
  int width = 0, height = 0;  // the size the view was drawn at
};

}  // namespace fb
