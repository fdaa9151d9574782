/*
 * Gathers its children as a walk path, spawns the current animal at DINOPOS to follow it, and has
 * the parent removed once no children are left.
 */
#include "game/enemies/CreatPath.h"

#include "game/enemies/Movenav.h"
#include "game/level/AnimalManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(CreatPath) {
  type.Field("Creatpath", &CreatPath::Creatpath);
  type.Field("DINOPOS", &CreatPath::DINOPOS);
}

void CreatPath::Awake() {
  // Filled in Awake so that the list is ready when Start hands it to the hunter.
  Creatpath.Clear();
  for (int i = 0; i < transform().childCount(); ++i)
    Creatpath.Add(TransformRef(transform().GetChild(i)));
}

void CreatPath::Start() {
  GameObject& animal = GameObject::Instantiate(AnimalManager::instance->ReturnCurrentAnimal(),
                                               DINOPOS->position(), DINOPOS->rotation());
  Ref<Movenav> hunter = animal.GetComponent<Movenav>();
  hunter->AssaignPath(Creatpath);
}

void CreatPath::Update() {
  if (transform().childCount() > 0 || cleanupRequested_) return;
  // Asked once: the parent goes three seconds after the path was first found empty.
  cleanupRequested_ = true;
  GameObject* parent = gameObject().parent();
  // The flag is already set here, so a missing parent faults once, not every frame.
  if (!parent) throw Fault("a walk path needs a parent to remove");
  GameObject::Destroy(*parent, kCleanupSeconds);
}

}  // namespace game
