/*
 * Turns its object in place, scaled by frame time: speed 90 over a 0.1 s frame adds 9 degrees,
 * whatever the frame rate.
 */
#include "game/side/RotateThisObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(RotateThisObject) {
  type.Field("speed", &RotateThisObject::speed);
}

void RotateThisObject::Update() {
  Transform& t = transform();
  t.RotateAround(t.position(), Vec3::Up(), speed * Time::deltaTime());
}

}  // namespace game
