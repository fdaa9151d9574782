#include "game/side/BusDrive.h"

#include <algorithm>
#include <cmath>

#include "game/player/PlayerFishController.h"
#include "game/side/WheelRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(BusDrive) {
  type.Field("grip", &BusDrive::grip);
  type.Field("rollout", &BusDrive::rollout);
  type.Field("speed", &BusDrive::speed);
  type.Field("wheelRadius", &BusDrive::wheelRadius);
}

namespace {
constexpr float kMaxSpeed = 12;  // a teleported shark must not fling the bus

// Walks the descendants depth first; wheels on the starting object itself are not collected.
void CollectWheels(const GameObject& o, std::vector<Ref<WheelRotation>>& out) {
  for (GameObject* child : o.children()) {
    for (WheelRotation* w : child->GetComponents<WheelRotation>()) out.emplace_back(w);
    CollectWheels(*child, out);
  }
}
}  // namespace

void BusDrive::Start() {
  CollectWheels(gameObject(), wheels_);
}

void BusDrive::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("Player")) return;
  pusher_ = other.gameObject();
  pushedAt_ = Time::time();
}

void BusDrive::Update() {
  const float dt = Time::deltaTime();
  Transform& self = transform();
  // Contacts come at the physics rate; one lasts until the next step could have renewed it.
  const bool touching = pusher_ && Time::time() - pushedAt_ <= 2 * Time::fixedDeltaTime();
  bool pushed = false;
  if (touching) {
    const Vec3 at = pusher_->transform().position();
    if (tracking_ && dt > 0) {
      Vec3 velocity = (at - pusherLast_) / dt;
      // The bus is solid: a shark swimming into it is held at its face and pushes with its swim.
      if (auto* fish = pusher_->GetComponent<PlayerFishController>()) velocity = fish->swimVelocity;
      velocity.y = 0;
      const float along = Vec3::Dot(velocity, self.forward());
      const bool behind = self.InverseTransformPoint(at).z < 0;
      // A shark can push the bus but not pull it.
      if ((along > 0 && behind) || (along < 0 && !behind)) {
        speed = std::clamp(grip * along, -kMaxSpeed, kMaxSpeed);
        pushed = true;
      }
    }
    pusherLast_ = at;
  }
  tracking_ = touching;
  if (!pushed) speed *= std::exp(-rollout * dt);
  if (std::fabs(speed) < 0.01f) speed = 0;
  self.SetPosition(self.position() + self.forward() * (speed * dt));
  const float degreesPerSecond = speed / wheelRadius * 57.29578f;
  for (auto& w : wheels_)
    if (w) w->rotspeed = degreesPerSecond;
}

}  // namespace game
