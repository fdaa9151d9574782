#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Drops a bomb high over a random point of the play area every spawnTime seconds of game time.
// A bomb that fell past the level's floor without going off is removed, so none falls forever.
class spawner : public fb::Component {
 public:
  static constexpr float kDropHeight = 200;
  static constexpr float kLostBelow = -60;  // well under the seabed and every floor

  fb::TemplateRef ObjectToSpawn;
  float spawnTime = 2;

  void Start() override;
  fb::Routine dropBomb();

 private:
  fb::Routine Loop();
  void RemoveLost();

  std::vector<fb::ObjectRef> dropped_;  // bombs still falling or about to go off
};

}  // namespace game
