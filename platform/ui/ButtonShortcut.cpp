#include "platform/ui/ButtonShortcut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace fb {

FB_COMPONENT(ButtonShortcut) {
  type.Field("keys", &ButtonShortcut::keys);
}

void ButtonShortcut::OnEnable() {
  enabledFrame_ = Time::frameCount();
}

void ButtonShortcut::OnDisable() {
  // The button lets go with its object; a key still down must not release it later.
  holding_.clear();
}

void ButtonShortcut::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  if (!holding_.empty()) {
    if (Input::GetKey(holding_)) return;
    holding_.clear();
    if (button->isActiveAndEnabled()) button->Fire(button->onPointerUp, "onPointerUp");
    return;
  }
  if (Time::frameCount() == enabledFrame_ || !button->TakesPointer()) return;
  for (const std::string& k : keys) {
    if (!Input::GetKeyDown(k)) continue;
    holding_ = k;
    button->Fire(button->onPointerDown, "onPointerDown");
    button->Fire(button->onClick, "onClick");
    return;
  }
}

}  // namespace fb
