#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace fb {
class Text;
class ValueBar;
}  // namespace fb

namespace game {

// The mission clock: counts the level's time down and opens the save-me offer when it runs out.
class Timer : public fb::Component {
 public:
  static inline fb::Ref<Timer> instance;
  fb::Ref<fb::ValueBar> playerBar;
  float timer = 60;  // seconds left; the scene value is the start value of untimed play
  fb::Ref<fb::Text> timertext;
  bool isover = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void AddTime(float time) { timer += time; }
  void AddTimeSeconds(int seconds) { AddTime(static_cast<float>(seconds)); }  // for buttons

 private:
  // Kept with the clock for the level designer; the stored time limit of the level is used.
  [[maybe_unused]] std::array<int, 10> limits{60, 70, 80, 90, 100, 105, 110, 115, 120, 125};
  fb::Color calm_{1, 1, 1, 1};  // the label's scene colour, for a clock with time enough
};

}  // namespace game
