#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The buttons of the pause menu and of the end panel: pause, resume, next level, replay, menu.
class PauseManager : public fb::Component {
 public:
  static inline fb::Ref<PauseManager> instance;
  fb::ObjectRef pausemenu;
  fb::Ref<fb::Text> UiText;
  bool isup = false;

  void Start() override;
  void Pausepanel();
  void Resume();
  void next();
  void Replay();
  void MainMenu();
  void LifterUp() { isup = true; }
  void LifterDown() { isup = false; }
  void SwitchCameraOn() {}
  void SwitchCameraOff() {}
  void ControlsOn() {}
  void ControlsOff() {}
};

}  // namespace game
