/*
 * Makes, moves and retires the particles of one component. Bursts and the steady stream both end
 * in Spawn, which applies the effect's cap and draws each particle's start from the
 * ParticleWorld's generator. Enabling registers the system with that world, whose Animate then
 * calls Step once per frame for active systems. Step first pays out what the emission rates have
 * built up, then ages and moves what is alive, so new particles already move in the frame they
 * appear.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Trig.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleWorld.h"

namespace fb {

FB_COMPONENT(ParticleSystem) {
  type.Field("effect", &ParticleSystem::effect);
  type.Field("emitting", &ParticleSystem::emitting);
  type.Field("cullDistance", &ParticleSystem::cullDistance);
  type.Field("burstOnEnable", &ParticleSystem::burstOnEnable);
  type.Operation("Play", &ParticleSystem::Play);
  type.Operation("Clear", &ParticleSystem::Clear);
}

namespace {

constexpr float kPi = 3.14159265f;
// A frame's rate never makes more than this many at once: a hitch must not flood the cap.
constexpr float kMaxOwed = 64;

// Any unit vector at right angles to d.
Vec3 Across(Vec3 d) {
  // The helper axis must not be nearly parallel to d, or the cross product shrinks towards zero
  // and cannot be normalized. An upward d uses the x axis; a d along x uses the y axis.
  const Vec3 a = std::fabs(d.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return Vec3::Cross(d, a).Normalized();
}

}  // namespace

int ParticleSystem::cap() const {
  return effect ? effect.asset->maxParticles : 0;
}

void ParticleSystem::OnEnable() {
  ParticleWorld* world = ParticleWorld::Current();
  if (!world) return;
  world->Add(*this);
  if (burstOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // Particles are the system's own; what was in the air goes with it.
  Clear();
}

void ParticleSystem::Play() {
  Burst(transform().position());
}

void ParticleSystem::Burst(Vec3 at) {
  if (!effect) return;
  const int n = static_cast<int>(effect.asset->emitters.size());
  for (int i = 0; i < n; ++i) BurstEmitter(i, at);
}

void ParticleSystem::BurstEmitter(int emitter, Vec3 at, int count) {
  ParticleWorld* world = ParticleWorld::Current();
  if (!world || !effect || !isActiveAndEnabled()) return;
  const auto& emitters = effect.asset->emitters;
  if (emitter < 0 || emitter >= static_cast<int>(emitters.size())) return;
  if (Culled(*world, at)) return;
  // A count of 0 is a real request for nothing; only a negative count falls back to the emitter's
  // own burst.
  Spawn(*world, emitter, at, count >= 0 ? count : emitters[static_cast<size_t>(emitter)].burst);
}

void ParticleSystem::Clear() {
  particles_.clear();
  // Dropping the built-up fractions too makes a later stream start from nothing.
  std::fill(owed_.begin(), owed_.end(), 0.0f);
}

bool ParticleSystem::Culled(ParticleWorld& world, Vec3 at) const {
  if (cullDistance <= 0) return false;
  Vec3 eye;
  // With no camera to measure from, nothing is culled.
  if (!world.Eye(eye)) return false;
  return (at - eye).SqrMagnitude() > cullDistance * cullDistance;
}

void ParticleSystem::Spawn(ParticleWorld& world, int emitter, Vec3 at, int count) {
  const EmitterDef& e = effect.asset->emitters[static_cast<size_t>(emitter)];
  const int room = effect.asset->maxParticles - liveCount();
  if (count > room) {
    // With a cap of 200, 190 alive and 20 wanted, room is 10: ten are made and ten are counted as
    // dropped. The max keeps a negative room from inflating the count.
    dropped_ += count - std::max(room, 0);
    count = room;
  }
  if (count <= 0) return;
  RandomSource& rng = world.random();
  const Quat rotation = transform().rotation();
  const Vec3 dir = rotation * e.direction;
  // `side` and `other` are unit vectors at right angles to `dir` and each other, so turning by phi
  // in their plane gives an even circle around the emitter's axis.
  const Vec3 side = Across(dir);
  const Vec3 other = Vec3::Cross(dir, side);
  const float cosSpread = fb::Cos(e.spread * kPi / 180);
  particles_.reserve(static_cast<size_t>(std::min(effect.asset->maxParticles, liveCount() + 64)));
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The order and number of draws are part of the result: adding, removing or moving one changes
    // every later particle for the same seed.
    const float phi = rng.Range(0.0f, 2 * kPi);
    const Vec3 around = side * fb::Cos(phi) + other * fb::Sin(phi);
    const float speed = rng.Range(e.speedMin, e.speedMax);
    if (e.ring) {
      p.position = at + around * e.radius;
      p.velocity = around * speed;
    } else {
      // Uniform over the cone's cap of the sphere of directions.
      const float c = rng.Range(cosSpread, 1.0f);
      // Sine from cosine: c = 0.8 gives s = 0.6. A spread of 60 degrees keeps c between 0.5 and 1,
      // and 180 lets it reach -1, the full sphere. The max guards the root against rounding below
      // zero.
      const float s = std::sqrt(std::max(0.0f, 1 - c * c));
      p.velocity = (dir * c + around * s) * speed;
      // Volume grows with the cube of the radius, so the cube root spreads starts evenly through
      // the ball. A draw of 0.125 gives half the radius, which encloses one eighth of the volume.
      const float r = e.radius > 0 ? e.radius * std::cbrt(rng.Range(0.0f, 1.0f)) : 0;
      const float u = rng.Range(-1.0f, 1.0f), t = rng.Range(0.0f, 2 * kPi);
      const float w = std::sqrt(std::max(0.0f, 1 - u * u));
      p.position = at + Vec3{w * fb::Cos(t), u, w * fb::Sin(t)} * r;
    }
    p.age = 0;
    p.life = rng.Range(e.lifeMin, e.lifeMax);
    p.emitter = static_cast<uint8_t>(emitter);
    particles_.push_back(p);
  }
}

bool ParticleSystem::Step(ParticleWorld& world, float dt) {
  if (!effect) return false;
  const auto& emitters = effect.asset->emitters;
  if (emitting) {
    owed_.resize(emitters.size(), 0.0f);
    const Vec3 at = transform().position();
    const bool culled = Culled(world, at);
    for (size_t i = 0; i < emitters.size(); ++i) {
      if (emitters[i].rate <= 0) continue;
      // At rate 100 and dt 0.016 this builds up 1.6: one particle is made and 0.6 carries over, so
      // the next frame reaches 2.2 and makes two.
      owed_[i] = std::min(owed_[i] + emitters[i].rate * dt, kMaxOwed);
      const int n = static_cast<int>(owed_[i]);
      if (n <= 0) continue;
      owed_[i] -= static_cast<float>(n);
      // The debt is already paid when culled, so coming back into range releases no backlog.
      if (!culled) Spawn(world, static_cast<int>(i), at, n);
    }
  }
  if (particles_.empty() || dt <= 0) return emitting;
  // Order is not kept: the last particle fills a finished one's place.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The index stays put after the swap, because the particle moved into this slot has not been
      // stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    const EmitterDef& e = emitters[p.emitter];
    p.velocity.y -= e.gravity * dt;
    // The clamp stops strong drag from reversing the motion: drag 100 at dt 0.016 would otherwise
    // scale the speed by -0.6.
    if (e.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - e.drag * dt);
    p.position = p.position + p.velocity * dt;
    ++i;
  }
  return true;
}

}  // namespace fb
