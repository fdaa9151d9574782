#pragma once
#include <algorithm>
#include <cmath>

#include "game/level/LookAtTargetController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"

namespace leveltest {

// Plays a level the way a player would, through the steering axes only: towards the checkpoint
// the direction arrow points at when there is one, else towards the nearest "Enemy".
class Autopilot {
 public:
  explicit Autopilot(fb::Engine& e) : e_(e) {}

  // Sets this frame's axes; false when there is nothing to steer (no shark or no goal).
  bool Steer() {
    fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
    fb::Transform* goal = Goal(shark);
    if (!shark || !goal) {
      Set(0, 0);
      return false;
    }
    fb::Vec3 to = goal->position() - shark->transform().position();
    fb::Vec3 local = shark->transform().InverseTransformDirection(to);
    float yaw = std::atan2(local.x, local.z);
    float pitch = std::atan2(local.y, std::hypot(local.x, local.z));
    float distance = to.Magnitude();
    // A shark cannot turn on the spot: a chaser right beside it is bitten on a pass, swimming
    // off a little and coming back at it, as a player does.
    if (extending_ && distance > 7) extending_ = false;
    if (!extending_ && distance < 3.5f && std::fabs(yaw) > 1.2f && !checkpoint_) extending_ = true;
    if (extending_) {
      Set(0, std::clamp(pitch * 3.0f, -1.0f, 1.0f));
      return true;
    }
    Set(std::clamp(yaw * 3.0f, -1.0f, 1.0f), std::clamp(pitch * 3.0f, -1.0f, 1.0f));
    return true;
  }

 private:
  // The current checkpoint, unless a chaser is close enough to be worth a bite first.
  fb::Transform* Goal(fb::GameObject* shark) {
    if (!shark) return nullptr;
    fb::Transform* enemy = NearestEnemy(*shark);
    fb::Transform* checkpoint = game::LookAtTargetController::Target.Get();
    checkpoint_ = checkpoint && checkpoint->gameObject().activeInHierarchy() &&
                  !(enemy && fb::Vec3::Distance(enemy->position(), shark->transform().position()) < 6);
    return checkpoint_ ? checkpoint : enemy;
  }
  fb::Transform* NearestEnemy(fb::GameObject& shark) const {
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
  void Set(float h, float v) {
    e_.input().SetAxisSource("autopilot", "Horizontal", h);
    e_.input().SetAxisSource("autopilot", "Vertical", v);
  }
  fb::Engine& e_;
  bool extending_ = false;
  bool checkpoint_ = false;
};

}  // namespace leveltest
