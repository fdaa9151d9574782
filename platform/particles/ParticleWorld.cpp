/*
 * Runs the particle systems of one run and gathers what they draw. Systems join through Add and
 * are kept by id, so a destroyed one resolves to null and is skipped, then removed after the step.
 * Animate advances the active systems in the order they joined, all drawing from one shared
 * generator, so that order affects which random values each gets. CollectDraw then turns the live
 * particles into at most one batch per blend mode.
 */
#include "platform/particles/ParticleWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RandomSource.h"
#include "platform/core/RunServices.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"

namespace fb {

namespace {
// Looking for the camera walks the scene; without one, look again only now and then.
constexpr int kCameraRetryFrames = 30;
// Mixed into the run's seed so the particles' stream differs from the game's.
constexpr uint64_t kStreamSalt = 0x9a27c1e5b3f04d11ull;

Color Mix(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
          a.a + (b.a - a.a) * k};
}
}  // namespace

// The generator is separate, so particle draws do not advance the game's own sequence, and the
// same run seed still gives the same particle stream.
ParticleWorld::ParticleWorld(RunServices& engine)
    : engine_(engine), random_(engine.random().seed() ^ kStreamSalt) {}

void ParticleWorld::Add(ParticleSystem& system) {
  // The flag outlives disabling, as does the id in the list, so enabling a system again does not
  // make it step twice a frame.
  if (system.listed_) return;
  system.listed_ = true;
  systems_.push_back(system.id());
}

bool ParticleWorld::Eye(Vec3& at) {
  Camera* cam = camera_.Get();
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = nullptr;
    // After a failed search the counter starts at 30 and Animate lowers it once per call, so the
    // systems asking in between share one failed walk of the scene.
    if (cameraRetry_ <= 0) {
      cam = Camera::Main();
      camera_ = cam;
      cameraRetry_ = cam ? 0 : kCameraRetryFrames;
    }
  }
  if (!cam) return false;
  at = cam->transform().position();
  return true;
}

void ParticleWorld::Animate(double dt) {
  if (cameraRetry_ > 0) --cameraRetry_;
  World& world = engine_.world();
  live_ = 0;
  const float step = static_cast<float>(dt);
  for (SlotId id : systems_) {
    auto* s = static_cast<ParticleSystem*>(world.ResolveComponent(id));
    if (!s || !s->isActiveAndEnabled()) continue;
    s->Step(*this, step);
    live_ += s->liveCount();
  }
  // Removal waits until the loop is over, since erasing inside it would invalidate the iteration.
  // Disabled systems still resolve and stay listed.
  std::erase_if(systems_, [&world](SlotId id) { return world.ResolveComponent(id) == nullptr; });
}

void ParticleWorld::CollectDraw(std::vector<ParticleBatch>& out) const {
  World& world = engine_.world();
  // The array is indexed by the blend value below, so its order must match the values of
  // ParticleBlend.
  ParticleBatch batches[2] = {{ParticleBlend::Alpha, {}}, {ParticleBlend::Additive, {}}};
  for (SlotId id : systems_) {
    auto* s = static_cast<ParticleSystem*>(world.ResolveComponent(id));
    if (!s || !s->isActiveAndEnabled() || s->particles_.empty() || !s->effect) continue;
    const std::vector<EmitterDef>& emitters = s->effect.asset->emitters;
    for (const ParticleSystem::Particle& p : s->particles_) {
      const EmitterDef& e = emitters[p.emitter];
      // k runs from 0 at birth to 1 at the end of life: age 0.3 of life 1.2 gives 0.25, a quarter
      // of the way from start to end size and colour.
      const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
      batches[static_cast<int>(e.blend)].quads.push_back(
          {p.position, e.sizeStart + (e.sizeEnd - e.sizeStart) * k,
           Mix(e.colorStart, e.colorEnd, k)});
    }
  }
  // Alpha blending is order-dependent: far smoke laid over near smoke reads as a hole.
  if (const Camera* cam = camera_.Get(); cam && batches[0].quads.size() > 1) {
    const Vec3 eye = cam->transform().position();
    auto far = [&eye](const ParticleQuad& q) { return (q.position - eye).SqrMagnitude(); };
    std::sort(batches[0].quads.begin(), batches[0].quads.end(),
              [&far](const ParticleQuad& a, const ParticleQuad& b) { return far(a) > far(b); });
  }
  // The additive quads need no sorting, because a sum comes out the same in any order. Empty
  // batches are left out, so they cost no draw call.
  for (ParticleBatch& b : batches)
    if (!b.quads.empty()) out.push_back(std::move(b));
}

ParticleWorld* ParticleWorld::Current() {
  RunServices* e = RunServices::Current();
  return e ? e->system<ParticleWorld>() : nullptr;
}

ParticleWorld& InstallParticles(RunServices& engine) {
  // Installing again returns the world already in place, which keeps its listed systems and the
  // state of its generator.
  if (ParticleWorld* existing = engine.system<ParticleWorld>()) return *existing;
  return static_cast<ParticleWorld&>(engine.AddSystem(std::make_unique<ParticleWorld>(engine)));
}

}  // namespace fb
