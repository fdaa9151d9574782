/*
 * Lays out a street of uploaded meshes once, then turns it into a draw list for a given moment.
 * Build loads and uploads the models and scatters scenery and fish homes from one seeded
 * generator. Fill only reads what Build stored and derives all motion from its time argument, so
 * equal times give equal lists. Build has to succeed first, because Fill uses the mesh handles it
 * saved.
 */
#include "platform/render/demo/DemoStreet.h"

#include <cmath>
#include <cstdint>

#include "platform/render/Renderer.h"

namespace fb {

namespace {

// Small deterministic generator: the demo looks the same on every run.
struct Lcg {
  uint32_t state;
  // Dividing the top 24 bits by 2^24 is exact in a float and stays below 1, which the tint lookups
  // in Build rely on.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Angles are in degrees. Yaw comes before the scale here, while Quat::Euler takes pitch first.
Mat4 Place(Vec3 p, float yaw, Vec3 s, float pitch = 0, float roll = 0) {
  return Mat4::TRS(p, Quat::Euler(pitch, yaw, roll), s);
}

}  // namespace

bool DemoStreet::Build(Renderer& renderer, const std::string& modelDir, float length,
                       std::string* error, int schoolSize) {
  models_.LoadDirectory(modelDir);
  const char* needed[] = {"shark", "car",   "bus",  "building", "streetlamp",
                          "fish",  "diver", "road", "seaweed"};
  std::map<std::string, MeshHandle> mesh;
  for (const char* name : needed) {
    // A missing model stops the build before anything is placed; the loader's own errors are
    // appended to the message to show why it is missing.
    const Model* m = models_.Find(name);
    if (!m) {
      if (error) {
        *error = "model '" + std::string(name) + "' missing";
        for (const auto& e : models_.Errors()) *error += "\n  " + e;
      }
      return false;
    }
    mesh[name] = renderer.UploadMesh(m->mesh);
  }
  shark_ = mesh["shark"];
  diver_ = mesh["diver"];

  // One generator feeds all the random choices below in code order, so adding or moving a single
  // draw changes everything placed after it.
  Lcg rng{12345};
  const Color wallTints[] = {{1, 1, 1},
                             {0.85f, 0.9f, 1.0f},
                             {1.05f, 0.92f, 0.8f},
                             {0.8f, 0.85f, 0.8f},
                             {1.1f, 1.05f, 0.95f}};
  const Color carTints[] = {
      {1, 1, 1},           {0.35f, 0.5f, 0.95f}, {0.5f, 0.85f, 0.55f}, {0.95f, 0.3f, 0.25f},
      {0.4f, 0.4f, 0.45f}, {1.0f, 0.85f, 0.35f}};
  // A length of 240 gives 13 pieces, centred from z = -10 to z = 230.
  for (float z = -20; z < length; z += 20) statics_.push_back({mesh["road"], {0, 0, z + 10}});
  for (int side = -1; side <= 1; side += 2) {
    float yaw = side < 0 ? 90.0f : -90.0f;  // fronts face the street
    for (float z = -10; z < length; z += 10.6f) {
      float storeys = rng.Range(0.75f, 1.45f);
      // The tint index truncates a number below 5: a draw of 0.55 gives 2.75 and so entry 2.
      statics_.push_back({mesh["building"],
                          {side * 15.4f, 0, z + 5},
                          yaw,
                          {1, storeys, 1},
                          wallTints[static_cast<int>(rng.Next() * 5) % 5]});
    }
    for (float z = 4; z < length; z += 16) {
      statics_.push_back({mesh["streetlamp"], {side * 6.9f, 0.15f, z}, yaw});
    }
    // The step is drawn anew after each car, so the gaps vary between 5.5 and 11.
    for (float z = rng.Range(0, 6); z < length; z += rng.Range(5.5f, 11)) {
      float tilt = rng.Range(-8, 8);
      statics_.push_back({mesh["car"],
                          {side * 4.4f, 0, z},
                          (side < 0 ? 0.0f : 180.0f) + tilt,
                          {1, 1, 1},
                          carTints[static_cast<int>(rng.Next() * 6) % 6]});
    }
    for (float z = rng.Range(0, 4); z < length; z += rng.Range(2, 6)) {
      float s = rng.Range(0.7f, 1.5f);
      statics_.push_back(
          {mesh["seaweed"], {side * rng.Range(6.5f, 10), 0.15f, z}, rng.Range(0, 360), {s, s, s}});
    }
  }
  for (float z = 30; z < length; z += 45) {
    statics_.push_back({mesh["bus"], {rng.Range(-1.5f, 1.5f), 0, z}, rng.Range(-20, 20)});
  }
  for (int i = 0; i < schoolSize; ++i) {
    float s = rng.Range(1.3f, 2.2f);
    fish_.push_back({mesh["fish"],
                     {rng.Range(-3, 5), rng.Range(3.5f, 7), rng.Range(12, 30)},
                     rng.Range(-30, 30),
                     {s, s, s}});
  }
  return true;
}

void DemoStreet::Fill(DrawList& list, float time) const {
  list.items.clear();
  list.camera.position = {-2.2f, 4.6f, -7.5f};
  // The rotation takes a direction, not a target: added to the camera position it passes through
  // (0, 3, 4.5), on the street's centre line.
  list.camera.rotation = Quat::LookRotation(Vec3{2.2f, -1.6f, 12.0f});
  list.camera.fovY = 60;
  list.camera.nearZ = 0.1f;
  list.camera.farZ = 220;
  list.light.direction = {0.35f, -1.0f, 0.5f};
  list.water.surfaceY = 15;
  list.water.time = time;

  for (const Placed& p : statics_) {
    list.items.push_back({p.mesh, Place(p.position, p.yaw, p.scale), p.color});
  }
  // The school circles slowly, each fish on its own phase.
  for (size_t i = 0; i < fish_.size(); ++i) {
    const Placed& f = fish_[i];
    float phase = time * 0.6f + static_cast<float>(i) * 0.7f;
    Vec3 p = f.position +
             Vec3{std::sin(phase) * 1.5f, std::sin(phase * 1.7f) * 0.3f, std::cos(phase) * 1.5f};
    // The phase is in radians and yaw in degrees, hence 57.2958. The extra 90 points a fish along
    // its circle: at phase 0 it is at +z of its home and moving towards +x, which is yaw 90. Its
    // own yaw then turns it slightly off that line.
    float yaw = f.yaw + phase * 57.2958f + 90;
    list.items.push_back({f.mesh, Place(p, yaw, f.scale), f.color});
  }
  // The shark glides across in front of the camera with a slight roll and sway.
  float sway = std::sin(time * 1.3f);
  // The position is fixed; only yaw (78 plus or minus 4) and roll (plus or minus 3) follow the
  // sway.
  list.items.push_back(
      {shark_, Place({0.4f, 3.1f, -1.6f}, 78 + sway * 4, {1.8f, 1.8f, 1.8f}, 4, sway * 3)});
  list.items.push_back(
      {diver_, Place({3.5f, 6.0f, 24 + std::sin(time * 0.5f)}, 200, {1.1f, 1.1f, 1.1f}, 10)});
}

}  // namespace fb
