#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Button;
}

namespace game {

// Mission-type and level selection: shows the panels with their locks and writes the player's
// choice to saved progress, then starts it.
class levelUnlockSystem : public fb::Component {
 public:
  static inline fb::Ref<levelUnlockSystem> instance;
  fb::List<fb::ObjectRef> Unlock;                // lock marks of the listed level buttons
  fb::List<fb::Ref<fb::Button>> intracable;      // the listed level buttons (level 2 onwards)
  fb::List<fb::ObjectRef> UnlockMenu;            // lock marks of the purchasable mission types
  fb::List<fb::Ref<fb::Button>> intracableMenu;  // their buttons, same order
  fb::ObjectRef LevelTypePanel;
  fb::ObjectRef AnimalTypePanel;
  fb::ObjectRef LevelsPanel;

  levelUnlockSystem();
  void Awake() override;
  void Start() override;

  void LevelUnlockMain();
  void LoadAnimalPanel(int key);
  void LoadKeyLoop(int key);
  void AnimallevelNumber(int level);
  void SetLevelNumber(int levelnumber);
  void SetChallengeLevel(int levelnumber);
  void SetMissionType(int levelnumber);
  void LoadKeyEndless();
  void LoadLevel(int level);

 private:
  void Alllocked();
  void lockUnLock(int Current);
  void AllActiveFals();

  fb::List<int> arrLoop;      // time limit per loop level
  fb::List<int> arrSurvival;  // time limit per challenge level
  int keyoverall = 0;         // mission type whose level counter a level choice updates
};

}  // namespace game
