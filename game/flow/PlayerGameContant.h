#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// Switches between two lists of objects: the menu's and the game's.
class PlayerGameContant : public fb::Component {
 public:
  static inline fb::Ref<PlayerGameContant> instance;
  fb::List<fb::ObjectRef> gameContant;
  fb::List<fb::ObjectRef> menuContant;

  void Start() override;

  void AllGameItemsOff();
  void AllGameItemsOn();
  void MenuOff();
  void MenuOn();
  void MenuToGamePlay();
  void GamePlayToMenu();  // game objects off, then menu objects on
};

}  // namespace game
