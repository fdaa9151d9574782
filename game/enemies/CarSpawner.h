#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Brings one target per activation, at the start of a path from the pool: a vehicle for the
// first two characters, a monster for the others.
class CarSpawner : public fb::Component {
 public:
  static inline fb::Ref<CarSpawner> instance;

  fb::List<fb::TemplateRef> Cars;
  fb::List<fb::TemplateRef> Monsters;
  fb::TransformRef monstersPoints;

  void OnEnable() override;
  void Start() override;

  void SpawnAcar();
  void SpawnAMonster();
};

}  // namespace game
