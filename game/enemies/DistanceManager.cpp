#include "game/enemies/DistanceManager.h"

#include <cmath>
#include <string>

#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/core/GameObject.h"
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
  GameObject* player = GameObject::FindWithTag("Player");
  GameObject* enemy = GameObject::FindWithTag("Enemy");
  // Between a kill and the next target there is no enemy: the last reading stays.
  if (!player || !enemy) return;
  double d = Vec3::Distance(player->transform().position(), enemy->transform().position());
  distText->SetText(std::to_string(static_cast<long long>(std::trunc(d))) + "m");
}

}  // namespace game
