/*
 * Forwards two button operations: one toggles the controls through Application, the other
 * activates the quit panel held by Exit_Control, whose static instance must be set before the
 * button is used.
 */
#include "game/flow/TouchMenu.h"

#include "game/flow/Exit_Control.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(TouchMenu) {
  type.Operation("ShowControls", &TouchMenu::ShowControls);
  type.Operation("OpenQuitDialog", &TouchMenu::OpenQuitDialog);
}

void TouchMenu::ShowControls() {
  Application::ToggleControls();
}

void TouchMenu::OpenQuitDialog() {
  Exit_Control::instance->exit_Panel->SetActive(true);
}

}  // namespace game
