#include "game/enemies/SharkMovement.h"

#include <algorithm>

#include "game/enemies/Movenav.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/BoxCollider.h"

namespace game {

using namespace fb;

static_assert(SharkMovement::kFarthestStop < Movenav::kAttackRange,
              "a hunter that stops must still be within reach to bite");

FB_COMPONENT(SharkMovement) {}

void SharkMovement::Start() {
  if (GameObject* player = GameObject::FindWithTag("Player")) Find(*player);
}

// The chaser's reach is its solid box's front, as it faces the shark; the shark's is its body
// sphere's far side when it faces the chaser. Read once per shark: sizes are scene data.
void SharkMovement::Find(GameObject& player) {
  Player = player.transform();
  float reach = 0;
  for (BoxCollider* box : gameObject().GetComponents<BoxCollider>()) {
    if (!box->enabled() || box->isTrigger) continue;
    const float scale = transform().lossyScale().z;
    reach = std::max(reach, (box->center.z + box->size.z * 0.5f) * scale);
  }
  if (auto* fish = player.GetComponent<PlayerFishController>())
    reach += fish->bodyAhead + fish->bodyRadius;
  stopDistance_ = std::min(reach, kFarthestStop);
}

void SharkMovement::Update() {
  if (UIManager::dieall) GameObject::Destroy(gameObject());
  if (!AllowPlayerMove::instance->isMove || UIManager::instance->isPasuse) return;
  // Made while the shark was hidden, or the shark was swapped since: look for it again.
  if (!Player) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    Find(*player);
  }
  Vec3 target = Player->position();
  Transform& t = transform();
  const float gap = Vec3::Distance(t.position(), target) - stopDistance_;
  if (gap > 0) t.SetPosition(Vec3::MoveTowards(t.position(), target, std::min(kStep, gap)));
  Quat look = Quat::LookRotation(target - t.position(), Vec3::Up(), t.rotation());
  t.SetRotation(Quat::Slerp(t.rotation(), look, Time::deltaTime()));
}

}  // namespace game
