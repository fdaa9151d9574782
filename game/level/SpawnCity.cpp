/*
 * Instantiates the two city templates at Start, the block first and then the borders, and keeps no
 * handle to either.
 */
#include "game/level/SpawnCity.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(SpawnCity) {
  type.Field("CityBlock2", &SpawnCity::CityBlock2);
  type.Field("CityBoarders", &SpawnCity::CityBoarders);
}

void SpawnCity::Start() {
  GameObject::Instantiate(CityBlock2);
  GameObject::Instantiate(CityBoarders);
}

}  // namespace game
