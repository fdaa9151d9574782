/*
 * Passes scene calls on to the current run; without one, a load request is dropped and both
 * queries give -1.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/RunServices.h"

namespace fb {

void SceneManager::LoadScene(int buildIndex) {
  if (RunServices* e = RunServices::Current()) e->RequestScene(buildIndex);
}

int SceneManager::GetActiveSceneBuildIndex() {
  RunServices* e = RunServices::Current();
  return e ? e->activeScene() : -1;
}

int SceneManager::sceneCountInBuildSettings() {
  RunServices* e = RunServices::Current();
  return e ? e->sceneCount() : -1;
}

}  // namespace fb
