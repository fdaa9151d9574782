/*
 * Adds a turn about local z each frame, scaled by frame time: 100 degrees per second over 0.1 s
 * adds 10.
 */
#include "game/side/WheelRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(WheelRotation) {
  type.Field("rotspeed", &WheelRotation::rotspeed);
}

void WheelRotation::Update() {
  transform().Rotate(Vec3{0, 0, rotspeed * Time::deltaTime()}, Space::Self);
}

}  // namespace game
