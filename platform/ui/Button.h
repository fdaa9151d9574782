#pragma once
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/data/Binding.h"
#include "platform/math/Color.h"

namespace fb {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// A clickable interface object. The UiSystem feeds it pointer events; a click is a press and a
// release on the same button. Only an active, interactable button takes the pointer.
class Button : public Component {
 public:
  bool interactable = true;
  List<Binding> onClick;
  List<Binding> onPointerDown;
  List<Binding> onPointerUp;
  List<Binding> onPointerEnter;
  List<Binding> onPointerExit;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool on) { interactable = on; }
  // Active, enabled and interactable: the only state in which it takes the pointer.
  bool TakesPointer() const { return isActiveAndEnabled() && interactable; }
  // An open panel or dialog is drawn over it: keys and the pad leave it alone as the pointer does.
  bool Covered() const;
  ButtonState state() const;
  Color stateColor() const;
  bool hovered() const { return hovered_; }
  bool held() const { return held_; }

  // Calls every binding of `list` in order, each through the world's guard: a fault in one is
  // logged against this button and the rest still run.
  void Fire(const List<Binding>& list, const char* what);

  void OnDisable() override;
  ScriptValue Value() const override { return ScriptValue::Bool(interactable); }

 private:
  friend class UiSystem;
  bool hovered_ = false;
  bool held_ = false;  // the pointer went down on it and is not released yet
};

}  // namespace fb
