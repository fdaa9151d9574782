/*
 * Measures the player in the group's space and switches the children only when visibility changes.
 */
#include "game/side/SharkCull.h"

#include "platform/core/GameObject.h"

namespace game {

using namespace fb;

Vec3 SharkCull::Update(Transform& group, float distance) {
  if (!player_)
    if (GameObject* p = GameObject::FindWithTag("Player")) player_ = p->transform();
  // With no player the point lies a million units out, beyond any ordinary cull distance.
  const Vec3 shark = player_ ? group.InverseTransformPoint(player_->position()) : Vec3{1e6f, 0, 0};
  const bool shown = shark.Magnitude() < distance;
  if (shown != shown_) {
    shown_ = shown;
    for (int i = 0; i < group.childCount(); ++i) group.GetChild(i).gameObject().SetActive(shown);
  }
  return shark;
}

}  // namespace game
