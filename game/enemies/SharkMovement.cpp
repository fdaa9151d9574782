/*
 * Steps straight at the player in all three axes, then eases the rotation toward them. Update does
 * nothing more than the field clearing while movement is not allowed or the game is paused. The
 * player's transform is cached by Start and looked up again whenever the cached reference is
 * empty.
 */
#include "game/enemies/SharkMovement.h"

#include <algorithm>

#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(SharkMovement) {}

void SharkMovement::Start() {
  GameObject* player = GameObject::FindWithTag("Player");
  if (player) Player = player->transform();
}

void SharkMovement::Update() {
  if (UIManager::dieall) GameObject::Destroy(gameObject());
  if (!AllowPlayerMove::instance->isMove || UIManager::instance->isPasuse) return;
  // Made while the shark was hidden, or the shark was swapped since: look for it again.
  if (!Player) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    Player = player->transform();
  }
  Vec3 target = Player->position();
  Transform& t = transform();
  t.SetPosition(Vec3::MoveTowards(t.position(), target, kStep));
  Quat look = Quat::LookRotation(target - t.position(), Vec3::Up(), t.rotation());
  // Closes a share of the remaining turn equal to the frame time: at 0.02 s that is 2 percent per
  // frame, so turning slows as the shark lines up.
  t.SetRotation(Quat::Slerp(t.rotation(), look, Time::deltaTime()));
}

}  // namespace game
