/*
 * Answers each static query from the InputState of the current RunServices, fetched anew on every
 * call; with no current run, keys read as not pressed, axes as 0 and the pointer as a default
 * Vec2.
 */
#include "platform/input/Input.h"

#include "platform/core/RunServices.h"
#include "platform/input/InputState.h"

namespace fb {

static InputState* Current() {
  RunServices* e = RunServices::Current();
  return e ? &e->input() : nullptr;
}

bool Input::GetKey(std::string_view key) {
  auto* s = Current();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(std::string_view key) {
  auto* s = Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(std::string_view key) {
  auto* s = Current();
  return s && s->GetKeyUp(key);
}
float Input::GetAxis(std::string_view axis) {
  auto* s = Current();
  return s ? s->GetAxis(axis) : 0;
}
Vec2 Input::mousePosition() {
  auto* s = Current();
  return s ? s->pointer() : Vec2{};
}

}  // namespace fb
