#include "game/player/PlayerSharkCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/enemies/Movers.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Trig.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerSharkCamera) {
  type.Field("m_PlayerPoint", &PlayerSharkCamera::m_PlayerPoint);
  type.Field("m_Player", &PlayerSharkCamera::m_Player);
  type.Field("speed", &PlayerSharkCamera::speed);
  type.Field("isplayerFOUND", &PlayerSharkCamera::isplayerFOUND);
  type.Field("clearance", &PlayerSharkCamera::clearance);
  type.Field("easeOut", &PlayerSharkCamera::easeOut);
  type.ClassField("instance", &PlayerSharkCamera::instance);
  type.Operation("Assignplayer", &PlayerSharkCamera::Assignplayer);
}

void PlayerSharkCamera::Awake() {
  instance = this;
}

void PlayerSharkCamera::Assignplayer() {
  GameObject* point = GameObject::FindWithTag("PlayerPoint");
  GameObject* look = GameObject::FindWithTag("PlayerLook");
  if (!point || !look) {
    // Following half a rig would aim at nothing; stay put until both markers exist.
    Debug::LogWarning(std::string("chase camera: no ") +
                      (point ? "\"PlayerLook\"" : "\"PlayerPoint\"") +
                      " marker in the scene; the camera stays where it is");
    return;
  }
  m_PlayerPoint = point->transform();
  m_Player = look->transform();
  transform().SetPosition(m_PlayerPoint->position());
  followed_ = m_PlayerPoint->position();
  reach_ = 1;
  isplayerFOUND = true;
}

// After the frame hooks, so the camera sees where the shark ended up this frame.
void PlayerSharkCamera::LateUpdate() {
  // A shark removed with its markers leaves the camera where it was, not a fault every frame.
  if (!isplayerFOUND || !m_PlayerPoint || !m_Player) return;
  Transform& t = transform();
  // While pulled in the camera stands short of the eased spot; the spot eases on unseen.
  if (reach_ >= 1) followed_ = t.position();
  followed_ = Vec3::Lerp(followed_, m_PlayerPoint->position(), speed);
  // The line starts at the shark's body, which the shark keeps out of every wall; the look
  // marker ahead of it may be inside one when the shark noses into it.
  // The shark's own colliders (its bite range) never push the camera in, nor anything that moves.
  GameObject* shark = m_Player->gameObject().parent();
  const Vec3 from = shark ? shark->transform().position() : m_Player->position();
  Vec3 wanted = followed_;
  wanted.y = std::min(wanted.y, Surface() - clearance);
  const Vec3 line = wanted - from;
  const float length = line.Magnitude();
  float allowed = 1;
  if (length > 1e-4f) {
    auto skip = [shark](const Collider& c) {
      for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o == shark) return true;
      return Movers::Has(c);
    };
    if (auto hit = Physics::SphereCast(from, clearance, line, length, skip))
      allowed = std::max(0.f, hit->distance - 0.05f) / length;
  }
  // In at once, out at an ease, so the view neither clips nor jumps back.
  const float dt = Time::unscaledDeltaTime();
  if (allowed < reach_ || easeOut <= 0) {
    reach_ = allowed;
  } else {
    reach_ = std::min(allowed, reach_ + (1 - reach_) * (1 - std::exp(-dt / easeOut)));
    if (reach_ > 0.999f) reach_ = 1;
  }
  t.SetPosition(from + line * reach_);
  t.LookAt(m_Player->position(), Vec3::Up());
  if (shakeLeft_ > 0) {
    // Turned, not moved: a shake must never put the camera into a wall it was kept out of.
    shakeLeft_ -= dt;
    shakeClock_ += dt;
    const float k = std::max(0.f, shakeLeft_ / shakeTime_);
    const float a = shakeDegrees_ * k * k;
    t.Rotate({a * fb::Sin(shakeClock_ * 67.f), a * fb::Sin(shakeClock_ * 53.f + 1.3f),
              0.6f * a * fb::Sin(shakeClock_ * 41.f + 2.1f)});
  }
}

void PlayerSharkCamera::Shake(float degrees, float seconds) {
  if (seconds <= 0 || degrees <= 0) return;
  const float now = shakeLeft_ > 0 ? shakeDegrees_ * (shakeLeft_ / shakeTime_) : 0;
  if (degrees < now) return;
  shakeDegrees_ = degrees;
  shakeTime_ = shakeLeft_ = seconds;
  shakeClock_ = 0;
}

float PlayerSharkCamera::Surface() {
  if (!surface_) {
    GameObject* water = GameObject::FindWithTag("WaterSurface");
    if (!water) return std::numeric_limits<float>::infinity();
    surface_ = water->transform();
  }
  return surface_->position().y;
}

}  // namespace game
