#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/math/Vec2.h"

namespace fb {
class Button;
}

namespace game {

// Keyboard and gamepad play of an interface: the arrows (WASD, the pad's d-pad or stick) move a
// visible focus between the active, interactable buttons under this object, Tab steps through
// them in order, and Return or Space (the pad's A) clicks the focused one. The focus stays inside
// the topmost open panel (the last active child holding a button), so a message panel opened
// over another keeps it. It shows once a key is used and hides again when the pointer moves.
// A modal focus (a dialog's canvas over the others) takes the keys from every other one while it
// has a button to offer. Buttons an open panel covers (an advertisement over the menu) are left
// out, as the pointer cannot reach them either.
class MenuFocus : public fb::Component {
 public:
  static inline fb::Ref<MenuFocus> modalFocus;  // the modal focus holding the keys, if any
  fb::ObjectRef focusFrame;  // drawn around the focused button; a direct child of the canvas
  float framePadding = 6;    // reference pixels between the button and the frame
  bool isModal = false;
  // Children that never take the focus: a level's own controls, which the arrows steer past and
  // keys of their own work, so the focus comes up only on a panel opened over them.
  fb::List<fb::ObjectRef> passive;
  std::string focusName;  // path of the focused button, empty while no focus shows

  void Update() override;
  void OnDisable() override;

 private:
  std::vector<fb::Button*> Candidates(bool first = false) const;
  void Move(fb::Vec2 direction, const std::vector<fb::Button*>& candidates);
  void Show(fb::Button* b);
  void Hide();
  int StickStep(float axis, int& held);

  fb::Ref<fb::Button> focused_;
  bool visible_ = false;
  fb::Vec2 pointer_{};
  int stickX_ = 0, stickY_ = 0;  // -1, 0, 1: where each stick axis was last frame
};

}  // namespace game
