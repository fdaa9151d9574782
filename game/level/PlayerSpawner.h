#pragma once
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Creates the playable character the garage selected.
class PlayerSpawner : public fb::Component {
 public:
  fb::List<fb::TemplateRef> Items;  // by stored character index
  int current = 0;

  void Awake() override;
  void SpawnPlayer();
};

}  // namespace game
