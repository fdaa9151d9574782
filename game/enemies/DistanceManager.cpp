#include "game/enemies/DistanceManager.h"

#include <cmath>
#include <string>

#include "game/level/MissionGoal.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(DistanceManager) {
  type.Field("distText", &DistanceManager::distText);
}

void DistanceManager::Update() {
  if (Timer::instance->isover || UIManager::isLevelend) return;
  // To the goal the arrow shows (a gate, the bay, the target), never to a hunter or to a target
  // a checkpoint level does not ask for.
  Transform* player = MissionGoal::Player();
  Transform* goal = player ? MissionGoal::Current(player) : nullptr;
  // Between a kill and the next target there is no goal: the last reading stays.
  if (!goal) return;
  double d = Vec3::Distance(player->position(), goal->position());
  distText->SetText(std::to_string(static_cast<long long>(std::trunc(d))) + "m");
}

}  // namespace game
