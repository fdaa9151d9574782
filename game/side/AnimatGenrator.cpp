#include "game/side/AnimatGenrator.h"

#include "game/side/PassengerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(AnimatGenrator) {}

void AnimatGenrator::OnEnable() {
  // The maximum is excluded: with 4, one to three passengers wait.
  const int n = Random::Range(1, PassengerManager::Instance->maxpassengers);
  for (int i = 0; i < n; ++i) {
    gameObject().GetChild(i).SetActive(true);
    PassengerManager::Instance->CurrentInitialized(1);
  }
}

}  // namespace game
