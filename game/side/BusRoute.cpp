#include "game/side/BusRoute.h"

#include "game/side/BusGate.h"
#include "game/side/PassengerManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(BusRoute) {
  type.Field("stops", &BusRoute::stops);
  type.Field("gauges", &BusRoute::gauges);
  type.Field("playerStart", &BusRoute::playerStart);
  type.Field("current", &BusRoute::current);
  type.Field("finished", &BusRoute::finished);
}

void BusRoute::Start() {}
void BusRoute::Update() {}

}  // namespace game
