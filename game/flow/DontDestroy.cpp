/*
 * Counts the objects sharing its tag on waking; it is one of them itself, so a second match means
 * another copy exists and this one goes.
 */
#include "game/flow/DontDestroy.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(DontDestroy) {}

void DontDestroy::Awake() {
  auto same = GameObject::FindGameObjectsWithTag(gameObject().tag());
  if (same.size() < 2) {
    Debug::Log("ELSE");
    GameObject::DontDestroyOnLoad(gameObject());
  } else {
    Debug::Log("IF");
    GameObject::Destroy(gameObject());
  }
}

}  // namespace game
