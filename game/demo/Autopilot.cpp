#include "game/demo/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/level/LookAtTargetController.h"
#include "game/side/BusGate.h"
#include "game/side/BusRoute.h"
#include "game/side/ImageController.h"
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
  if (shark)
    if (auto bus = SteerBus(*shark)) return bus;
  fb::Transform* goal = Goal(shark);
  if (!shark || !goal) return std::nullopt;
  fb::Transform& self = shark->transform();
  fb::Vec3 local = self.InverseTransformDirection(goal->position() - self.position());
  Axes axes = Towards(self, goal->position());
  // A shark cannot turn on the spot: a chaser right beside it is bitten on a pass, swimming
  // off a little and coming back at it, as a player does.
  float distance = local.Magnitude();
  if (extending_ && distance > 7) extending_ = false;
  if (!extending_ && distance < 3.5f && std::fabs(std::atan2(local.x, local.z)) > 1.2f &&
      !checkpoint_)
    extending_ = true;
  if (extending_) axes.horizontal = 0;
  return axes;
}

Autopilot::Axes Autopilot::Towards(fb::Transform& shark, fb::Vec3 goal) const {
  fb::Vec3 local = shark.InverseTransformDirection(goal - shark.position());
  float yaw = std::atan2(local.x, local.z);
  float pitch = std::atan2(local.y, std::hypot(local.x, local.z));
  return Axes{Clamp1(yaw * 3.0f), Clamp1(pitch * 3.0f)};
}

// The bus only rolls where it faces and only when pushed from behind: the shark keeps behind it
// and swims up the street; in a bay it circles on the spot until the stop is served.
std::optional<Autopilot::Axes> Autopilot::SteerBus(fb::GameObject& shark) {
  BusGate* gate = BusGate::instance.Get();
  if (!gate || !gate->gameObject().activeInHierarchy()) return std::nullopt;
  fb::GameObject* bus = gate->gameObject().parent();
  BusRoute* route = bus && bus->parent() ? bus->parent()->GetComponent<BusRoute>() : nullptr;
  if (!route || route->finished) return std::nullopt;
  if (ImageController::isparked || gate->isbusparked) return Axes{1, 0};
  fb::Transform& b = bus->transform();
  fb::Vec3 behind = b.InverseTransformPoint(shark.transform().position());
  fb::Vec3 local;
  if (behind.z < -1.5f && std::fabs(behind.x) < 2.5f)
    local = {0, 0, 10};  // right behind it: push
  else if (behind.z < -4.0f)
    local = {0, 0, -3};  // behind, off to a side: line up
  else
    local = {behind.x < 0 ? -5.0f : 5.0f, 0, -7};  // beside or ahead: round it, never into its nose
  fb::Vec3 goal = b.TransformPoint(local);
  goal.y = shark.transform().position().y;  // the street is flat: no diving at the bus
  return Towards(shark.transform(), goal);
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
