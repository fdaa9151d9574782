#include "game/side/BusDrive.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(BusDrive) {
  type.Field("pushSpeed", &BusDrive::pushSpeed);
  type.Field("rollout", &BusDrive::rollout);
  type.Field("speed", &BusDrive::speed);
}

void BusDrive::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Vec3 heading = other.transform().forward();
  heading.y = 0;
  // A shark diving onto the roof pushes less than one swimming into the back.
  speed = pushSpeed * Vec3::Dot(heading, transform().forward());
  pushedAt_ = Time::time();
}

void BusDrive::Update() {
  const float dt = Time::deltaTime();
  // Contacts come at the physics rate; a push lasts until the next step could renew it.
  if (Time::time() - pushedAt_ > 2 * Time::fixedDeltaTime()) speed *= std::exp(-rollout * dt);
  if (std::fabs(speed) < 0.01f) speed = 0;
  transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
}

}  // namespace game
