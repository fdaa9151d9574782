/*
 * Places one target in the level and then switches its own object off, so activating that object
 * again brings the next one. SpawnAcar() sends its target along a pooled path, while
 * SpawnAMonster() sets a monster down at a fixed point without a path.
 */
#include "game/enemies/CarSpawner.h"

#include "game/core/StringKeys.h"
#include "game/enemies/CameraPath.h"
#include "game/enemies/EnemPathManager.h"
#include "game/enemies/PickBelowLast.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(CarSpawner) {
  type.Field("Cars", &CarSpawner::Cars);
  type.Field("Monsters", &CarSpawner::Monsters);
  type.Field("monstersPoints", &CarSpawner::monstersPoints);
  type.ClassField("instance", &CarSpawner::instance);
  type.Operation("SpawnAcar", &CarSpawner::SpawnAcar);
  type.Operation("SpawnAMonster", &CarSpawner::SpawnAMonster);
}

void CarSpawner::OnEnable() {
  SpawnAcar();
}

void CarSpawner::Start() {
  instance = this;
  SpawnAcar();
}

void CarSpawner::SpawnAcar() {
  Transform& path = EnemPathManager::instance->ReturnPath();
  // Both lists are drawn from on every call, whichever pick is used.
  const TemplateRef& car = PickBelowLast(Cars, "Cars");
  const TemplateRef& monster = PickBelowLast(Monsters, "Monsters");
  // The first two characters hunt vehicles, the rest monsters.
  bool vehicles = PlayerPrefs::GetInt(StringKeys::Key_PlayerSelected, 0) < 2;
  GameObject& target =
      GameObject::Instantiate(vehicles ? car : monster, path.position(), path.rotation());
  Ref<CameraPath> driver = target.GetComponent<CameraPath>();
  // The template needs a CameraPath with isEnemy set, since its Start() otherwise replaces this
  // path with PathGet.
  driver->AssignPath(path);
  gameObject().SetActive(false);
}

void CarSpawner::SpawnAMonster() {
  const TemplateRef& monster = PickBelowLast(Monsters, "Monsters");
  // The bound is the spawner's own child count, as the spawn points were laid out for it.
  int p = PickBelowLast(transform().childCount(), "the spawner's children");
  // monstersPoints must have a child at every index the pick above can return.
  Transform& point = monstersPoints->GetChild(p);
  GameObject::Instantiate(monster, point.position(), point.rotation());
  gameObject().SetActive(false);
}

}  // namespace game
