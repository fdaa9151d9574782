#include "platform/core/SceneManager.h"

#include "platform/runtime/Engine.h"

namespace fb {

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::Current()) e->RequestScene(buildIndex);
}

int SceneManager::GetActiveSceneBuildIndex() {
  Engine* e = Engine::Current();
  return e ? e->activeScene() : -1;
}

int SceneManager::sceneCountInBuildSettings() {
  Engine* e = Engine::Current();
  return e ? e->sceneCount() : -1;
}

}  // namespace fb
