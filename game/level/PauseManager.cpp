#include "game/level/PauseManager.h"

#include "game/ads/AdsScript.h"
#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/UIManager.h"
#include "game/level/WholeNumber.h"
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
  UIManager::instance->isPasuse = false;
  Time::SetTimeScale(1);
  pausemenu->SetActive(false);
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
