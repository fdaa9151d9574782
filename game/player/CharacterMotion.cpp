/*
 * Turns three input axes into torques and a thrust along the body's own z axis on each physics
 * step. PYR must hold three strengths, and a missing Rigidbody raises a fault before input is
 * read.
 */
#include "game/player/CharacterMotion.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace fb;

FB_COMPONENT(CharacterMotion) {
  type.Field("force", &CharacterMotion::force);
  type.Field("PYR", &CharacterMotion::PYR);
}

void CharacterMotion::FixedUpdate() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) throw MissingReferenceFault("CharacterMotion needs a Rigidbody on its object");
  // Multiplied into each term, so heavier bodies get proportionally more: force 30, mass 2 and a
  // full Jump axis give a thrust of 60.
  const float m = rb->mass;
  const float h = Input::GetAxis("Horizontal");
  const float v = Input::GetAxis("Vertical");
  const float j = Input::GetAxis("Jump");
  // A short PYR list stops at its first missing entry (an IndexFault), skipping the thrust too.
  rb->AddRelativeTorque({0, 0, -h * PYR[0] * m});
  rb->AddRelativeTorque({0, h * PYR[1] * m, 0});
  rb->AddRelativeTorque({v * PYR[2] * m, 0, 0});
  rb->AddRelativeForce({0, 0, j * static_cast<float>(force) * m});
}

}  // namespace game
