/*
 * Turns a held pointer's position into two input axes and a knob offset. UiSystem calls Drive on
 * the press and on later moves, then Release; both write the same source and axis names, so the
 * release replaces the last tilt with zero.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RunServices.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"

namespace fb {

FB_COMPONENT(OnScreenJoystick) {
  type.Field("radius", &OnScreenJoystick::radius);
}

void OnScreenJoystick::Drive(Vec2 p, const CanvasRect& area, InputState& input) {
  // With radius 0 and a 200x160 area, r is 80, so a pointer 40 pixels right of the centre gives
  // Horizontal 0.5.
  float r = radius > 0 ? radius : std::min(area.width, area.height) * 0.5f;
  Vec2 v{};
  if (r > 0 && std::isfinite(r)) {
    Vec2 d = (p - area.Center()) * (1.0f / r);
    float len = d.Magnitude();
    // A stick has a round travel: past the rim it points the same way at full strength.
    if (len > 1) d = d * (1.0f / len);
    // Canvas y runs down and Vertical runs up, hence the flip. A result that is not finite leaves
    // both axes at zero.
    if (std::isfinite(d.x) && std::isfinite(d.y)) v = {d.x, -d.y};
  }
  held_ = true;
  value_ = v;
  PlaceKnob(Vec2{v.x, -v.y} * r);
  input.SetAxisSource(kSource, "Horizontal", v.x);
  input.SetAxisSource(kSource, "Vertical", v.y);
}

void OnScreenJoystick::Release(InputState& input) {
  held_ = false;
  value_ = {};
  PlaceKnob({});
  input.SetAxisSource(kSource, "Horizontal", 0);
  input.SetAxisSource(kSource, "Vertical", 0);
}

void OnScreenJoystick::PlaceKnob(Vec2 offset) {
  if (transform().childCount() == 0) return;  // a bare stick has no knob to move
  if (auto* knob = transform().GetChild(0).gameObject().GetComponent<RectTransform>())
    knob->anchoredPosition = offset;
}

void OnScreenJoystick::OnDisable() {
  if (!held_) return;
  // The axes have to be zeroed here: on a later move UiSystem drops an inactive stick without
  // releasing it.
  if (RunServices* e = RunServices::Current()) Release(e->input());
  held_ = false;
  value_ = {};
}

}  // namespace fb
