/*
 * Works out the caption for the current goal after each frame's updates and writes it to the label
 * when it differs.
 */
#include "game/level/MissionCaption.h"

#include "game/level/LevelContrller.h"
#include "game/level/MissionGoal.h"
#include "game/side/BusRoute.h"
#include "game/side/PassengerManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(MissionCaption) {
  type.Field("caption", &MissionCaption::caption);
  type.Field("monsterText", &MissionCaption::monsterText);
  type.Field("gatesText", &MissionCaption::gatesText);
}

void MissionCaption::LateUpdate() {
  std::string wanted = Wanted();
  // An empty result leaves the label alone, and comparing first avoids setting the same text every
  // frame.
  if (!wanted.empty() && caption->text != wanted) caption->SetText(wanted);
}

std::string MissionCaption::Wanted() const {
  switch (MissionGoal::CurrentKind()) {
    case MissionGoal::Kind::Bus:
      // Bus is reported only while the passenger manager is active and its object holds a route,
      // so neither is checked again here.
      return PassengerManager::Instance->gameObject().GetComponent<BusRoute>()->caption;
    case MissionGoal::Kind::Gates:
      return gatesText;
    case MissionGoal::Kind::Hunt:
      break;
  }
  // Only a hunt gets this far; a stored player selection of 2 or more means monsters.
  if (MissionGoal::CurrentPrey() == MissionGoal::Prey::Monster) return monsterText;
  // Empty without a kill counter: the label keeps whatever it shows.
  return LevelContrller::instance ? LevelContrller::instance->Killtext : std::string();
}

}  // namespace game
