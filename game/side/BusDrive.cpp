#include "game/side/BusDrive.h"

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

void BusDrive::Update() {}
void BusDrive::OnTriggerStay(Collider&) {}

}  // namespace game
