#include "game/demo/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/level/LookAtTargetController.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

fb::Transform* NearestEnemy(fb::GameObject& shark) {
  fb::Transform* best = nullptr;
  float bestDistance = 1e30f;
  for (fb::GameObject* enemy : fb::GameObject::FindGameObjectsWithTag("Enemy")) {
    float d = fb::Vec3::Distance(enemy->transform().position(), shark.transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = &enemy->transform();
    }
  }
  return best;
}

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

std::optional<Autopilot::Axes> Autopilot::Steer() {
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  fb::Transform* goal = Goal(shark);
  if (!shark || !goal) return std::nullopt;
  fb::Vec3 to = goal->position() - shark->transform().position();
  fb::Vec3 local = shark->transform().InverseTransformDirection(to);
  float yaw = std::atan2(local.x, local.z);
  float pitch = std::atan2(local.y, std::hypot(local.x, local.z));
  float distance = to.Magnitude();
  // A shark cannot turn on the spot: a chaser right beside it is bitten on a pass, swimming
  // off a little and coming back at it, as a player does.
  if (extending_ && distance > 7) extending_ = false;
  if (!extending_ && distance < 3.5f && std::fabs(yaw) > 1.2f && !checkpoint_) extending_ = true;
  if (extending_) return Axes{0, Clamp1(pitch * 3.0f)};
  return Axes{Clamp1(yaw * 3.0f), Clamp1(pitch * 3.0f)};
}

// The current checkpoint, unless a chaser is close enough to be worth a bite first.
fb::Transform* Autopilot::Goal(fb::GameObject* shark) {
  if (!shark) return nullptr;
  fb::Transform* enemy = NearestEnemy(*shark);
  fb::Transform* checkpoint = LookAtTargetController::Target.Get();
  checkpoint_ = checkpoint && checkpoint->gameObject().activeInHierarchy() &&
                !(enemy && fb::Vec3::Distance(enemy->position(), shark->transform().position()) < 6);
  return checkpoint_ ? checkpoint : enemy;
}

}  // namespace game
