/*
 * Aims at the target, then steps round it, both from one reading of its position.
 */
#include "game/side/LookatRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(LookatRotate) {
  type.Field("target", &LookatRotate::target);
}

void LookatRotate::Update() {
  const Vec3 centre = target->position();
  transform().LookAt(centre);
  // Scaled by frame time: a 0.05 s frame moves it 1 degree.
  transform().RotateAround(centre, Vec3::Up(), -20 * Time::deltaTime());
}

}  // namespace game
