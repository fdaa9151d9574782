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
  void Update() override;
  void OnDestroy() override;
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

 private:
  void Hold(bool paused);
  bool held_ = false;  // a panel over play (controls, video, its reward) holds the level
};

}  // namespace game
