#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The kill counter: brings targets through the spawner and ends the level after its kill target.
class LevelContrller : public fb::Component {
 public:
  static inline fb::Ref<LevelContrller> instance;
  std::string Killtext = "Destroy That Car";
  fb::Ref<fb::Text> uiLevelText;
  fb::ObjectRef CarSpawner;
  int TotalkILL = 2;  // kills still needed; every level starts with 1
  fb::Ref<fb::Text> UiText;

  void Start() override;
  // One kill of the level's target; it completes only a hunt.
  void OnLevelComplete();
  // No bus route and no chain of gates in play: the target's kill is the mission.
  static bool IsHunt();
};

}  // namespace game
