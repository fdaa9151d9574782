#include "game/level/LoopMissions.h"

#include "game/level/LevelFeedback.h"
#include "game/level/LookAtTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(LoopMissions) {
  type.Field("CheckPoints", &LoopMissions::CheckPoints);
  type.Field("current", &LoopMissions::current);
  type.Operation("AssignNewTarget", &LoopMissions::AssignNewTarget);
  type.Operation("currentAdd", &LoopMissions::currentAdd);
}

void LoopMissions::OnEnable() {
  // Not emptied first: a chain switched on again holds its children twice, in the same order.
  for (int i = 0; i < transform().childCount(); ++i) CheckPoints.Add(&transform().GetChild(i));
  current = 0;
  CheckPoints[current]->gameObject().SetActive(true);
  AssignNewTarget();
}

void LoopMissions::AssignNewTarget() {
  LookAtTargetController::Target = CheckPoints[current];
  LevelFeedback::OnGateLit(*CheckPoints[current], Remaining() <= 0);
}

void LoopMissions::currentAdd(int value) {
  // Checked before moving, so a call past the last checkpoint leaves the chain where it was.
  CheckPoints[static_cast<long long>(current) + value];
  current += value;
  CheckPoints[current]->gameObject().SetActive(true);
  AssignNewTarget();
}

Transform& LoopMissions::Current() {
  return *CheckPoints[current];
}

}  // namespace game
