#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// The menu scene's panel switch: main panel, mission types and garage, and the hand-over to the
// main mode's game content that lives in the same scene.
class MenuManager : public fb::Component {
 public:
  static inline fb::Ref<MenuManager> instance;
  fb::ObjectRef MainPanel;
  fb::ObjectRef MainCamera;
  fb::ObjectRef MenuSharks;
  fb::ObjectRef ModePanel;
  fb::ObjectRef GaragePanel;
  fb::ObjectRef GarageContent;
  fb::ObjectRef MenuContant;            // root of everything that belongs to the menu
  fb::List<fb::ObjectRef> GameContant;  // the main mode's game content, shown together

  void Awake() override;
  void Start() override;

  void ShowMainPanel();
  void HideMainPanel();
  void ShowLevelTypePanel();
  void HideLevelTypePanel();
  void ShowGragePanel();
  void HideGragePanel();
  void PlayButton();
  void GrageBackButton();
  void GameMode();
  void GamePlay();
  void GamePlayBackButton();
  void LoadLoop(int level);
  void RateUs();
};

}  // namespace game
