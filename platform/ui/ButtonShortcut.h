#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {

// Keys that work a button on the same object as a finger would: a key going down presses it
// (its pointer-down and click bindings), the same key coming up releases it (pointer-up). Held
// buttons like a boost stay held while the key is. Only a button that takes the pointer answers,
// and not on the frame it was switched on, so one key press never opens a panel and works the
// button that panel brings. When several buttons share a key (pause and resume), the one drawn
// on top takes the press.
class ButtonShortcut : public Component {
 public:
  List<std::string> keys;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Claim {
    Ref<ButtonShortcut> by;
    uint64_t frame = 0;
  };
  static inline std::map<std::string, Claim> claims_;  // this frame's press of each key

  std::string holding_;  // the key that pressed the button, until it comes up
  uint64_t enabledFrame_ = 0;
};

}  // namespace fb
