/*
 * Runs an endless coroutine that waits, clears lost bombs from its list and drops a new one. Loop
 * awaits each dropBomb, so drops started by it never overlap.
 */
#include "game/enemies/spawner.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(spawner) {
  type.Field("ObjectToSpawn", &spawner::ObjectToSpawn);
  type.Field("spawnTime", &spawner::spawnTime);
}

void spawner::Start() {
  StartCoroutine(Loop());
}

Routine spawner::Loop() {
  for (;;) {
    co_await StartCoroutine(dropBomb());
    // Guarantees a pause between rounds even if spawnTime is 0.
    co_await NextFrame{};
  }
}

Routine spawner::dropBomb() {
  co_await WaitForSeconds{spawnTime};
  // The upper bound is excluded for whole numbers, so x runs from -250 to 79 and z from -80 to
  // 319.
  float x = static_cast<float>(Random::Range(-250, 80));
  float z = static_cast<float>(Random::Range(-80, 320));
  RemoveLost();
  dropped_.push_back(
      GameObject::Instantiate(ObjectToSpawn, Vec3{x, kDropHeight, z}, Quat::Identity()));
}

void spawner::RemoveLost() {
  std::erase_if(dropped_, [](const ObjectRef& bomb) {
    GameObject* o = bomb.Get();
    if (!o) return true;  // it went off and was removed
    // A bomb at exactly -60 stays listed; one at -61 is destroyed and dropped from the list.
    if (o->transform().position().y >= kLostBelow) return false;
    GameObject::Destroy(*o);
    return true;
  });
}

}  // namespace game
