/*
 * Derives a button's visible state from its flags and runs its binding lists. Hover and hold are
 * set by UiSystem and cleared here on disable. The state and its colour are worked out afresh on
 * each call, so no stored copy has to be kept in step.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/RunServices.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/UiSystem.h"

namespace fb {

FB_COMPONENT(Button) {
  type.Field("interactable", &Button::interactable);
  type.Field("onClick", &Button::onClick);
  type.Field("onPointerDown", &Button::onPointerDown);
  type.Field("onPointerUp", &Button::onPointerUp);
  type.Field("onPointerEnter", &Button::onPointerEnter);
  type.Field("onPointerExit", &Button::onPointerExit);
  type.Field("normalColor", &Button::normalColor);
  type.Field("highlightedColor", &Button::highlightedColor);
  type.Field("pressedColor", &Button::pressedColor);
  type.Field("disabledColor", &Button::disabledColor);
}

bool Button::Covered() const {
  RunServices* e = RunServices::Current();
  UiSystem* ui = e ? e->system<UiSystem>() : nullptr;
  return ui && ui->Covered(*this);
}

ButtonState Button::state() const {
  if (!interactable) return ButtonState::Disabled;
  // With the pointer dragged off, a held button falls through to Normal: it loses the pressed
  // colour while held_ stays set.
  if (held_ && hovered_) return ButtonState::Pressed;
  if (hovered_) return ButtonState::Hover;
  return ButtonState::Normal;
}

Color Button::stateColor() const {
  switch (state()) {
    case ButtonState::Disabled:
      return disabledColor;
    case ButtonState::Pressed:
      return pressedColor;
    case ButtonState::Hover:
      return highlightedColor;
    case ButtonState::Normal:
      break;
  }
  return normalColor;
}

void Button::Fire(const List<Binding>& list, const char* what) {
  // A binding may change this very list (or destroy the button); run the list as it was.
  std::vector<Binding> calls = list.vec();
  // Taken before the loop, so later passes do not go through gameObject() after a binding has
  // destroyed the button.
  World& world = gameObject().world();
  for (const Binding& b : calls) Guard(world, this, what, [&b] { b.Invoke(); });
}

// UiSystem reads the cleared flags as a press and a hover that have already ended, so no
// pointer-up, click or exit binding follows.
void Button::OnDisable() {
  hovered_ = false;
  held_ = false;
}

}  // namespace fb
