/*
 * Switches between menu, garage and game content by activating and deactivating object roots
 * within one scene. PlayButton leads from the main panel to the garage and GrageBackButton
 * returns. GameMode turns the menu root off and the game content on, either when called as an
 * operation or from Start when the restart flag is set. GamePlay hands its switching to
 * PlayerGameContant, whose instance must exist by then.
 */
#include "game/flow/MenuManager.h"

#include "game/ads/AdsScript.h"
#include "game/core/StringKeys.h"
#include "game/flow/PlayerGameContant.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(MenuManager) {
  type.Field("MainPanel", &MenuManager::MainPanel);
  type.Field("MainCamera", &MenuManager::MainCamera);
  type.Field("MenuSharks", &MenuManager::MenuSharks);
  type.Field("ModePanel", &MenuManager::ModePanel);
  type.Field("GaragePanel", &MenuManager::GaragePanel);
  type.Field("GarageContent", &MenuManager::GarageContent);
  type.Field("MenuContant", &MenuManager::MenuContant);
  type.Field("GameContant", &MenuManager::GameContant);
  type.ClassField("instance", &MenuManager::instance);
  type.Operation("ShowMainPanel", &MenuManager::ShowMainPanel);
  type.Operation("HideMainPanel", &MenuManager::HideMainPanel);
  type.Operation("ShowLevelTypePanel", &MenuManager::ShowLevelTypePanel);
  type.Operation("HideLevelTypePanel", &MenuManager::HideLevelTypePanel);
  type.Operation("ShowGragePanel", &MenuManager::ShowGragePanel);
  type.Operation("HideGragePanel", &MenuManager::HideGragePanel);
  type.Operation("PlayButton", &MenuManager::PlayButton);
  type.Operation("GrageBackButton", &MenuManager::GrageBackButton);
  type.Operation("GameMode", &MenuManager::GameMode);
  type.Operation("GamePlay", &MenuManager::GamePlay);
  type.Operation("GamePlayBackButton", &MenuManager::GamePlayBackButton);
  type.Operation("LoadLoop", &MenuManager::LoadLoop);
  type.Operation("RateUs", &MenuManager::RateUs);
}

void MenuManager::Awake() {
  // Set in Awake so that it is ready before any Start in the same scene load asks for it.
  instance = this;
}

void MenuManager::Start() {
  AdsScript::ShowAdStub();
  // A replay or next level reloads this scene with the restart flag: straight back into the game.
  if (PlayerPrefs::GetInt(StringKeys::Key_Restart, 0) != 1) return;
  // Cleared before entering the game, so the flag works once and the next ordinary load stays in
  // the menu.
  PlayerPrefs::SetInt(StringKeys::Key_Restart, 0);
  GameMode();
}

void MenuManager::ShowMainPanel() {
  MainPanel->SetActive(true);
  MainCamera->SetActive(true);
  MenuSharks->SetActive(true);
}

void MenuManager::HideMainPanel() {
  MainPanel->SetActive(false);
  MainCamera->SetActive(false);
  MenuSharks->SetActive(false);
}

void MenuManager::ShowLevelTypePanel() {
  ModePanel->SetActive(true);
}

void MenuManager::HideLevelTypePanel() {
  ModePanel->SetActive(false);
  // Closing this panel also brings the main panel back, which GamePlayBackButton relies on.
  MainPanel->SetActive(true);
}

void MenuManager::ShowGragePanel() {
  GaragePanel->SetActive(true);
  GarageContent->SetActive(true);
}

void MenuManager::HideGragePanel() {
  GaragePanel->SetActive(false);
  GarageContent->SetActive(false);
}

void MenuManager::PlayButton() {
  HideMainPanel();
  ShowGragePanel();
}

void MenuManager::GrageBackButton() {
  ShowMainPanel();
  HideGragePanel();
  GarageContent->SetActive(false);
}

void MenuManager::GameMode() {
  // This switches MainPanel on, so the menu root is turned off after it.
  HideLevelTypePanel();
  MenuContant->SetActive(false);
  // Clears the garage panel's own active flag too; otherwise a garage left open would reappear
  // when GamePlayBackButton turns the menu root on again.
  GaragePanel->SetActive(false);
  for (ObjectRef& o : GameContant) o->SetActive(true);
}

void MenuManager::GamePlay() {
  PlayerGameContant::instance->MenuOff();
  PlayerGameContant::instance->AllGameItemsOn();
}

void MenuManager::GamePlayBackButton() {
  // MainCamera has its own flag, cleared by HideMainPanel on the way to the garage, so turning on
  // the root alone would not restore it.
  MenuContant->SetActive(true);
  MainCamera->SetActive(true);
  HideLevelTypePanel();
}

void MenuManager::LoadLoop(int level) {
  // Takes a build index and loads it directly, without the stored routing value.
  SceneManager::LoadScene(level);
}

void MenuManager::RateUs() {
  Application::OpenURL(Settings::String("siblingStoreUrl"));
}

}  // namespace game
