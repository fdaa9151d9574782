#include "game/level/PauseManager.h"

#include "game/ads/AdsScript.h"
#include "game/ads/RewardedVideoHandler.h"
#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "game/flow/CashPanelHandler.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/UIManager.h"
#include "game/level/WholeNumber.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(PauseManager) {
  type.Field("pausemenu", &PauseManager::pausemenu);
  type.Field("UiText", &PauseManager::UiText);
  type.Field("isup", &PauseManager::isup);
  type.ClassField("instance", &PauseManager::instance);
  type.Operation("Pausepanel", &PauseManager::Pausepanel);
  type.Operation("Resume", &PauseManager::Resume);
  type.Operation("next", &PauseManager::next);
  type.Operation("Replay", &PauseManager::Replay);
  type.Operation("MainMenu", &PauseManager::MainMenu);
  type.Operation("LifterUp", &PauseManager::LifterUp);
  type.Operation("LifterDown", &PauseManager::LifterDown);
  type.Operation("SwitchCameraOn", &PauseManager::SwitchCameraOn);
  type.Operation("SwitchCameraOff", &PauseManager::SwitchCameraOff);
  type.Operation("ControlsOn", &PauseManager::ControlsOn);
  type.Operation("ControlsOff", &PauseManager::ControlsOff);
}

namespace {

// The clock a loop level gets when picked from the level list; past the table the stored
// limit stays as it is.
void StoreLoopLimit(int level) {
  const auto& limits = LevelTables::loopTimes;
  if (level >= 1 && level <= static_cast<int>(limits.size()))
    PlayerPrefs::SetInt(StringKeys::Key_Timer, limits[static_cast<std::size_t>(level - 1)]);
}

// Not 0: scaled countdowns keep crawling, and per-frame movers look at the pause flag instead.
constexpr float kPausedScale = 0.001f;
}  // namespace

void PauseManager::Start() {
  isup = false;
  instance = this;
}

// The controls panel, a rewarded video and its reward panel cover play as the pause menu does,
// so the level holds still under them, and goes on when the last closes unless the menu is up.
void PauseManager::Update() {
  bool cover = Application::ControlsShown() || RewardedVideoHandler::VideoOpen() ||
               CashPanelHandler::PanelOpen();
  if (cover == held_) return;
  held_ = cover;
  if (cover || !pausemenu->activeSelf()) Hold(cover);
}

void PauseManager::OnDestroy() {
  // A level left from under a covering panel must not hand its crawl to the next scene.
  if (held_) Time::SetTimeScale(1);
}

void PauseManager::Hold(bool paused) {
  UIManager::instance->isPasuse = paused;
  Time::SetTimeScale(paused ? kPausedScale : 1);
}

void PauseManager::Pausepanel() {
  try {
    UIManager::instance->isPasuse = true;
  } catch (const Fault& f) {
    UiText->SetText(f.what());
  }
  pausemenu->SetActive(true);
  AdsScript::ShowAdStub();
  Time::SetTimeScale(kPausedScale);
}

void PauseManager::Resume() {
  pausemenu->SetActive(false);
  if (!held_) Hold(false);  // under a covering panel the level waits for it to close
}

void PauseManager::next() {
  int type = PlayerPrefs::GetInt(StringKeys::Key_LevelType, 0);
  int level = PlayerPrefs::GetInt(StringKeys::Key_Loop, 1);
  // Random missions (13) and unknown types have no level counter: nothing to advance.
  if (type < 0 || type >= static_cast<int>(StringKeys::Key_Levels.size())) return;
  const std::string& counterKey = StringKeys::Key_Levels[static_cast<std::size_t>(type)];
  int counter = PlayerPrefs::GetInt(counterKey, 0);
  Debug::Log(std::to_string(counter));
  // Asked before the level moves on: a challenge reloads itself and keeps its own clock.
  bool challenge = PlayModeSelector::ChallengeChosen();
  if (counter < StringKeys::time) {
    PlayerPrefs::SetInt(StringKeys::Key_Loop, SaturatingAdd(level, 1));
    PlayerPrefs::SetInt(counterKey, counter + 1);
    if (!challenge) StoreLoopLimit(SaturatingAdd(level, 1));
  }
  PlayerPrefs::SetInt(StringKeys::Key_Restart, 1);
  SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex());
}

void PauseManager::Replay() {
  Time::SetTimeScale(1);
  PlayerPrefs::SetInt(StringKeys::Key_Restart, 1);
  SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex());
}

void PauseManager::MainMenu() {
  Time::SetTimeScale(1);
  PlayerPrefs::SetInt(StringKeys::Key_Loading, 1);
  SceneManager::LoadScene(0);
}

}  // namespace game
