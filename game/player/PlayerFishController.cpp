#include "game/player/PlayerFishController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "game/enemies/Movenav.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerSharkCamera.h"
#include "game/player/PlayerUiControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerFishController) {
  type.Field("lookRateSpeed", &PlayerFishController::lookRateSpeed);
  type.Field("activeForwarSpeed", &PlayerFishController::activeForwarSpeed);
  type.Field("Life", &PlayerFishController::Life);
  type.Field("bodyRadius", &PlayerFishController::bodyRadius);
  type.Field("bodyAhead", &PlayerFishController::bodyAhead);
  type.Field("levelTime", &PlayerFishController::levelTime);
  type.Field("maxPitch", &PlayerFishController::maxPitch);
  type.Operation("EnemyAttack", &PlayerFishController::EnemyAttack);
}

namespace {
constexpr float kSkin = 0.02f;  // kept between the body and what it rests on
constexpr int kSlides = 3;      // a corner takes two; more is grinding in a crease
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void PlayerFishController::Start() {
  PlayerUiControls::instance->AssignPlayer(*this);
  PlayerSharkCamera::instance->Assignplayer();
  UIManager::instance->Player = transform();
}

void PlayerFishController::Update() {
  const float dt = Time::deltaTime();
  const float v = Input::GetAxis("Vertical");
  const float h = Input::GetAxis("Horizontal");
  Transform& t = transform();
  const Vec3 bodyWas = t.position() + t.forward() * bodyAhead;

  // Turn as the stick asks, then rebuild the facing from heading and pitch alone: roll never
  // builds up, so the shark cannot stay banked.
  t.Rotate(Vec3{-v * lookRateSpeed * dt, h * lookRateSpeed * dt, 0}, Space::Self);
  const Vec3 f = t.forward();
  const float heading = fb::Atan2(f.x, f.z) * kRadToDeg;
  float pitch = -fb::Asin(std::clamp(f.y, -1.f, 1.f)) * kRadToDeg;  // positive: nose down
  if (std::fabs(v) < 0.1f && levelTime > 0) pitch *= std::exp(-dt / levelTime);
  pitch = std::clamp(pitch, -maxPitch, maxPitch);
  t.SetRotation(Quat::Euler(pitch, heading, 0));

  swimVelocity = AllowPlayerMove::instance->isMove ? t.forward() * activeForwarSpeed : Vec3{};
  const Vec3 wanted = t.position() + t.forward() * bodyAhead + swimVelocity * dt;
  Vec3 body = Slide(bodyWas, wanted);
  body.y = std::min(body.y, Surface() - bodyRadius);
  t.SetPosition(body - t.forward() * bodyAhead);
}

Vec3 PlayerFishController::Slide(Vec3 from, Vec3 to) const {
  // Hunters close in onto the shark and bite from inside its body: they are not walls, and a
  // sweep that starts inside a crowd of them pays a penetration test per hunter for nothing.
  const GameObject* self = &gameObject();
  auto passes = [self](const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      if (o == self || o->GetComponent<Movenav>()) return true;
    return false;
  };
  Vec3 at = from;
  Vec3 move = to - from;
  for (int i = 0; i < kSlides; ++i) {
    const float length = move.Magnitude();
    if (length < 1e-5f) break;
    const Vec3 dir = move / length;
    std::optional<RaycastHit> hit =
        Physics::SphereCast(at, bodyRadius, dir, length + kSkin, passes);
    if (!hit) {
      at = at + move;
      break;
    }
    const float travel = std::max(0.f, hit->distance - kSkin);
    at = at + dir * travel;
    // What is left of the move, without the part that pushes into the surface met.
    const Vec3 left = dir * (length - travel);
    move = left - hit->normal * std::min(0.f, Vec3::Dot(left, hit->normal));
  }
  return at;
}

float PlayerFishController::Surface() {
  if (!surface_) {
    GameObject* water = GameObject::FindWithTag("WaterSurface");
    if (!water) return std::numeric_limits<float>::infinity();
    surface_ = water->transform();
  }
  return surface_->position().y;
}

void PlayerFishController::EnemyAttack(int enemydamage) {
  // No lower bound, but no overflow either: a huge hit bottoms out instead of wrapping to health.
  const long long left = static_cast<long long>(Life) - enemydamage;
  // Life may go below zero: 5 minus a hit of 20 is stored as -15.
  Life = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
  PlayerUiControls::instance->UpdatePlayerHealth();
}

}  // namespace game
