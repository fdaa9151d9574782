/*
 * Reacts only to a collision whose tag equals mytag; an empty mytag never matches, whatever is
 * hit. The effect is switched on first, and the object follows it out after the set delay.
 */
#include "game/enemies/TriggerExplosion.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

namespace game {

using namespace fb;

FB_COMPONENT(TriggerExplosion) {
  type.Field("mytag", &TriggerExplosion::mytag);
  type.Field("child", &TriggerExplosion::child);
  type.Field("time", &TriggerExplosion::time);
}

void TriggerExplosion::OnCollisionEnter(const Collision& c) {
  if (mytag.empty() || c.tag() != mytag) return;
  child->SetActive(true);
  GameObject::Destroy(gameObject(), time);
}

}  // namespace game
