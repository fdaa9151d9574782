#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"
#include "platform/math/Vec2.h"

namespace fb {

// Keys, virtual axes and the pointer for one run. Drivers (window, scenario, tests) feed it before
// a frame; game code reads it through Input.
class InputState {
 public:
  static constexpr float kKeyboardRate = 3.0f;  // axis units per second, towards and back

  // Names the game knows for keys ("Space", "A", "Alpha1", "F11", "LeftArrow") and axes.
  static bool IsKeyName(std::string_view key);
  static bool IsAxisName(std::string_view axis);

  // A press and release that both arrive before a frame still count as a press for that frame:
  // the key reads as held (and down) in it and as released (up) in the next.
  void SetKey(const std::string& key, bool down);
  // A direct axis source (gamepad stick, on-screen joystick, script), -1..1; 0 releases it.
  void SetAxisSource(const std::string& source, const std::string& axis, float value);
  void SetPointer(Vec2 position) {
    pointer_ = position;
    Note({InputEvent::Kind::Pointer, {}, {}, position});
  }

  // A recording listens here: every input above, and what interface and advertising drivers
  // report through Note, in the order it arrives.
  using Journal = std::function<void(const InputEvent&)>;
  void SetJournal(Journal journal) { journal_ = std::move(journal); }
  void Note(const InputEvent& e) const {
    if (journal_) journal_(e);
  }

  // Start of frame: keyboard axes move towards their targets by rate × real frame time.
  void Advance(double unscaledDt);
  // End of frame: "this frame" key edges are cleared.
  void EndFrame();
  // Window lost focus: every key reads as released.
  void ReleaseAll();

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  float GetAxis(std::string_view axis) const;
  Vec2 pointer() const { return pointer_; }
  const std::set<std::string, std::less<>>& held() const { return held_; }

 private:
  float KeyboardTarget(std::string_view axis) const;
  std::set<std::string, std::less<>> held_, down_, up_;
  std::set<std::string, std::less<>> fresh_;              // pressed since the frame started
  std::set<std::string, std::less<>> releaseAfterFrame_;  // let go before a frame saw them
  std::map<std::string, float, std::less<>> keyboardAxis_{
      {"Horizontal", 0.f}, {"Vertical", 0.f}, {"Jump", 0.f}};
  std::map<std::string, std::map<std::string, float>, std::less<>>
      sources_;  // axis -> source -> value
  Vec2 pointer_{};
  Journal journal_;
};

}  // namespace fb
