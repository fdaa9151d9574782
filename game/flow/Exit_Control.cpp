#include "game/flow/Exit_Control.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace game {

using namespace fb;

FB_COMPONENT(Exit_Control) {
  type.Field("exit_Panel", &Exit_Control::exit_Panel);
  type.ClassField("instance", &Exit_Control::instance);
  type.Operation("Exit", &Exit_Control::Exit);
  type.Operation("rETURN", &Exit_Control::rETURN);
  type.Operation("RateUs", &Exit_Control::RateUs);
}

void Exit_Control::Start() {
  // The copy kept across scenes holds the slot: a later copy of the loading scene is destroyed
  // by the persistence guard at the end of its first frame, and a slot left pointing at it would
  // leave the on-screen quit buttons dead.
  if (!instance) instance = this;
}

void Exit_Control::Update() {
  // Held, not pressed: the panel comes back every frame the key is down.
  if (Input::GetKey("Escape")) exit_Panel->SetActive(true);
}

void Exit_Control::Exit() {
  Application::Quit();
}

void Exit_Control::rETURN() {
  // If the key is still down, the next Update opens the panel again.
  exit_Panel->SetActive(false);
}

void Exit_Control::RateUs() {
  Application::OpenURL(Settings::String("storeUrl"));
}

}  // namespace game
