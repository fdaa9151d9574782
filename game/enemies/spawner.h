#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Drops a bomb high over a random point of the play area every spawnTime seconds of game time.
class spawner : public fb::Component {
 public:
  static constexpr float kDropHeight = 200;

  fb::TemplateRef ObjectToSpawn;
  float spawnTime = 2;

  void Start() override;
  fb::Routine dropBomb();

 private:
  fb::Routine Loop();
};

}  // namespace game
