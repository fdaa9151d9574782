#include "game/level/AnimalInitializer.h"

#include "game/level/AnimalManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(AnimalInitializer) {}

void AnimalInitializer::OnEnable() {
  const TemplateRef& animal = AnimalManager::instance->ReturnCurrentAnimal();
  // The rotation comes from a second request: for random missions it may name another animal.
  const TemplateRef& turn = AnimalManager::instance->ReturnCurrentAnimal();
  GameObject::Instantiate(animal, transform().position(), turn.rootRotation());
  gameObject().SetActive(false);
}

}  // namespace game
