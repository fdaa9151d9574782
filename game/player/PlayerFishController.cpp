/*
 * Steers and advances the player's shark by writing its transform directly. Start hands the shark
 * to the controls, has the camera look for its markers and gives the HUD the transform, so those
 * three instances must be set by then. Update turns before it checks isMove, so the shark can look
 * around while it may not yet swim.
 */
#include "game/player/PlayerFishController.h"

#include <algorithm>
#include <climits>

#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerSharkCamera.h"
#include "game/player/PlayerUiControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerFishController) {
  type.Field("lookRateSpeed", &PlayerFishController::lookRateSpeed);
  type.Field("activeForwarSpeed", &PlayerFishController::activeForwarSpeed);
  type.Field("Life", &PlayerFishController::Life);
  type.Operation("EnemyAttack", &PlayerFishController::EnemyAttack);
}

void PlayerFishController::Start() {
  PlayerUiControls::instance->AssignPlayer(*this);
  PlayerSharkCamera::instance->Assignplayer();
  UIManager::instance->Player = transform();
}

void PlayerFishController::Update() {
  const float dt = Time::deltaTime();
  const float v = Input::GetAxis("Vertical");
  const float h = Input::GetAxis("Horizontal");
  // Incremental and never levelled: pitching while turning may leave the shark banked.
  transform().Rotate(Vec3{-v * lookRateSpeed * dt, h * lookRateSpeed * dt, 0}, Space::Self);
  if (!AllowPlayerMove::instance->isMove) return;
  // Forward is read after the rotation, so the step follows the new facing. At speed 10 a frame of
  // 0.02 seconds moves it 0.2 units.
  transform().SetPosition(transform().position() + transform().forward() * activeForwarSpeed * dt);
}

void PlayerFishController::EnemyAttack(int enemydamage) {
  // No lower bound, but no overflow either: a huge hit bottoms out instead of wrapping to health.
  const long long left = static_cast<long long>(Life) - enemydamage;
  // Life may go below zero: 5 minus a hit of 20 is stored as -15.
  Life = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
  PlayerUiControls::instance->UpdatePlayerHealth();
}

}  // namespace game
