/*
 * Swaps two movement components on the same object as a collider tagged "Player" enters or leaves
 * its trigger: SharkMovement inside, CameraPath outside. Each swap enables one and disables the
 * other; before the first trigger event both keep the state they started with.
 */
#include "game/enemies/EnemySharkCollidetController.h"

#include "game/enemies/CameraPath.h"
#include "game/enemies/SharkMovement.h"
#include "platform/core/Handle.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnemySharkCollidetController) {}

void EnemySharkCollidetController::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) Chase(true);
}

void EnemySharkCollidetController::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) Chase(false);
}

void EnemySharkCollidetController::Chase(bool on) {
  Ref<SharkMovement> chase = GetComponent<SharkMovement>();
  Ref<CameraPath> patrol = GetComponent<CameraPath>();
  chase->SetEnabled(on);
  patrol->SetEnabled(!on);
}

}  // namespace game
