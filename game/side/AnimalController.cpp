#include "game/side/AnimalController.h"

#include "game/level/UIManager.h"
#include "game/side/BusGate.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(AnimalController) {
  type.Field("cash", &AnimalController::cash);
}

void AnimalController::Update() {
  // The walk is a step per frame, which the paused time scale would not slow: a pause holds it.
  if (!BusGate::instance->isbusparked || UIManager::instance->isPasuse) return;
  GetComponent<Animator>()->SetTrigger("walk");
  Transform& self = transform();
  const Vec3 door = BusGate::instance->transform().position();
  // Only x and z approach the door: a passenger on a slope keeps its height.
  const Vec3 aim{door.x, self.position().y, door.z};
  // Per frame, not per second: the walk is as fast as the frame rate.
  self.SetPosition(Vec3::MoveTowards(self.position(), aim, 0.05f));
  self.LookAt(door);
}

}  // namespace game
