#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/ParticleBatch.h"

namespace fb {

struct DrawList;

// The renderer's particle step: each batch is one instanced draw of camera-facing quads, soft
// round dots fogged like the scene, tested against the scene's depth but not writing it. Needs
// the window's GL context current, like the Renderer that owns it.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool Init(std::string& error);
  // Draws list.particles over the opaque scene; returns the draw calls made.
  int Draw(const DrawList& list, const Mat4& viewProj);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
