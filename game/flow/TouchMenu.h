#pragma once
#include "platform/core/Component.h"

namespace game {

// On-screen buttons for what a keyboard or pad reaches with a key: the controls panel and the
// quit dialog, so a touch player is never stuck without them.
class TouchMenu : public fb::Component {
 public:
  void ShowControls();
  void OpenQuitDialog();
};

}  // namespace game
