#include "game/level/Timer.h"

#include "game/core/StringKeys.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/level/WholeNumber.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"

namespace game {

using namespace fb;

FB_COMPONENT(Timer) {
  type.Field("playerBar", &Timer::playerBar);
  type.Field("timer", &Timer::timer);
  type.Field("timertext", &Timer::timertext);
  type.Field("isover", &Timer::isover);
  type.ClassField("instance", &Timer::instance);
  type.Operation("AddTime", &Timer::AddTimeSeconds);
}

void Timer::Awake() {
  instance = this;
  // A timed level (loop or challenge) runs on the limit stored with the choice; endless play
  // keeps the clock the scene gives it.
  if (PlayerPrefs::GetInt(StringKeys::Key_Time, 0) == 1)
    timer = static_cast<float>(PlayerPrefs::GetInt(StringKeys::Key_Timer, WholeNumber(timer)));
}

void Timer::Start() {
  isover = false;
  calm_ = timertext->color;
  playerBar->SetMaxValue(WholeNumber(timer));
  playerBar->SetCurrentValue(WholeNumber(timer));
}

void Timer::Update() {
  if (!AllowPlayerMove::instance->isMove || UIManager::instance->isPasuse ||
      UIManager::isLevelend || isover)
    return;
  timer -= Time::deltaTime();
  int shown = WholeNumber(timer);
  playerBar->SetCurrentValue(shown);
  timertext->SetText("TIME:" + std::to_string(shown));
  // Red warns of the last seconds only: a continue's fresh clock reads calm again.
  timertext->SetColor(timer < 10 ? Color{1, 0, 0, 1} : calm_);
  if (timer <= 0) {
    isover = true;
    UIManager::instance->OnSaveMe();
  }
}

}  // namespace game
