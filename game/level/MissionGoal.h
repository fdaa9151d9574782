#pragma once
#include "platform/core/Handle.h"

namespace fb {
class Transform;
}

namespace game {

// Where the mission wants the player now, shared by the arrow, the distance readout, the edge
// marker and the caption: the current checkpoint of a gate chain, the bay of the bus stop in
// service, else the nearest of the level's targets (hunters are not the mission's target).
class MissionGoal {
 public:
  enum class Kind { Hunt, Gates, Bus };
  enum class Prey { Vehicle, Monster };

  static Kind CurrentKind();
  static Prey CurrentPrey();  // what the target spawner brings for the chosen shark
  // The goal for a player at `from`; null while there is none (between a kill and the next
  // target).
  static fb::Transform* Current(fb::Transform* from);
  // The first active "Player", the goal's usual `from`.
  static fb::Transform* Player();
};

}  // namespace game
