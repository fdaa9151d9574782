#include "game/flow/Loading.h"

#include "game/core/StringKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(Loading) {
  type.Field("loadindtime", &Loading::loadindtime);
  type.Field("Level", &Loading::Level);
  type.ClassField("instance", &Loading::instance);
}

void Loading::Awake() {
  instance = this;
  Level = PlayerPrefs::GetInt(StringKeys::Key_Loading, 1);
  if (Level >= 2) {
    // Back to the menu from now on, unless a caller routes again.
    PlayerPrefs::SetInt(StringKeys::Key_Loading, 1);
    loadindtime = 3;
  }
}

void Loading::Update() {
  loadindtime -= Time::deltaTime();
  if (loadindtime > 0) return;
  int target = Level;
  int count = SceneManager::sceneCountInBuildSettings();
  if (count > 0 && (target < 1 || target >= count)) {
    // A routing value no writer of ours stores (an edited save): the menu, not a dead end.
    Debug::LogWarning("routing value " + std::to_string(target) +
                      " names no scene; opening the menu");
    target = 1;
  }
  SceneManager::LoadScene(target);
  loadindtime = 5;
  gameObject().SetActive(false);
}

}  // namespace game
