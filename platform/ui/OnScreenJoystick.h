#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasRect.h"

namespace fb {

class InputState;

// A touch stick: while the pointer is held after going down inside its rect, the pointer's offset
// from the rect's centre, over the radius, drives "Horizontal" and "Vertical" (screen down is
// Vertical -). Released, both go back to 0. Its first child, the knob, follows the finger within
// the stick's travel and springs back to the centre on release.
class OnScreenJoystick : public Component {
 public:
  static constexpr const char* kSource = "joystick";

  float radius = 0;  // reference pixels; 0 or less: half the rect's smaller side

  // The pointer is at `p` (canvas pixels) and held; `area` is this joystick's rect.
  void Drive(Vec2 p, const CanvasRect& area, InputState& input);
  void Release(InputState& input);
  bool held() const { return held_; }
  Vec2 value() const { return value_; }  // (Horizontal, Vertical), within the unit circle

  void OnDisable() override;

 private:
  void PlaceKnob(Vec2 offset);  // reference pixels from the stick's centre, y down
  Vec2 value_{};
  bool held_ = false;
};

}  // namespace fb
