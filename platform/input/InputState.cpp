/*
 * Turns key and axis reports into the steady picture one frame of game code reads. SetKey keeps
 * the held set and the down and up edges; Advance moves the keyboard axes towards what the held
 * keys ask for; EndFrame drops the edges and carries out postponed releases. GetAxis merges the
 * keyboard value with the direct sources when asked. Advance also empties the fresh set, by which
 * SetKey knows that no frame has seen a press yet.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {
const char* const kNamedKeys[] = {
    "Escape",    "Space",      "Return",      "KeypadEnter",  "Tab",     "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",  "UpArrow",
    "DownArrow", "LeftArrow",  "RightArrow",  "BackQuote",    "Minus",   "Equals",    "PageUp",
    "PageDown",  "Home",       "End",         "Pause"};

// Takes one or two digits after the prefix and no leading zero, so a key has a single spelling:
// with "F" and 1 to 12, "F1" and "F12" pass while "F01" and "F13" fail.
bool NumberedKey(std::string_view key, std::string_view prefix, int lo, int hi) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = key.substr(prefix.size());
  if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return false;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= lo && n <= hi;
}
}  // namespace

bool InputState::IsKeyName(std::string_view key) {
  if (key.size() == 1) return key[0] >= 'A' && key[0] <= 'Z';
  for (const char* k : kNamedKeys)
    if (key == k) return true;
  return NumberedKey(key, "Alpha", 0, 9) || NumberedKey(key, "Keypad", 0, 9) ||
         NumberedKey(key, "F", 1, 12);
}

bool InputState::IsAxisName(std::string_view axis) {
  return axis == "Horizontal" || axis == "Vertical" || axis == "Jump";
}

void InputState::SetKey(const std::string& key, bool down) {
  Note({InputEvent::Kind::Key, key, {}, {}, 0, down});
  bool was = held_.count(key) > 0;
  // A new press cancels a postponed release; otherwise EndFrame would let go of a key that is down
  // again.
  if (down) releaseAfterFrame_.erase(key);
  if (!down && was && fresh_.count(key)) {
    releaseAfterFrame_.insert(key);
    return;
  }
  if (down && !was) {
    held_.insert(key);
    fresh_.insert(key);
    down_.insert(key);
  } else if (!down && was) {
    held_.erase(key);
    up_.insert(key);
  }
}

void InputState::SetAxisSource(const std::string& source, const std::string& axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  // Noted after clamping, so the journal holds the value that takes effect.
  Note({InputEvent::Kind::Axis, axis, source, {}, value});
  if (value == 0)
    sources_[axis].erase(source);
  else
    sources_[axis][source] = value;
}

float InputState::KeyboardTarget(std::string_view axis) const {
  auto has = [&](const char* k) { return held_.count(k) > 0; };
  float t = 0;
  if (axis == "Horizontal") {
    t += (has("RightArrow") || has("D")) ? 1.f : 0.f;
    t -= (has("LeftArrow") || has("A")) ? 1.f : 0.f;
  } else if (axis == "Vertical") {
    t += (has("UpArrow") || has("W")) ? 1.f : 0.f;
    t -= (has("DownArrow") || has("S")) ? 1.f : 0.f;
  } else if (axis == "Jump") {
    t = has("Space") ? 1.f : 0.f;
  }
  return t;
}

void InputState::Advance(double dt) {
  fresh_.clear();
  // At 3 units per second a dt of 0.1 gives a step of 0.3; min and max below stop the last step
  // from overshooting the target.
  float step = static_cast<float>(kKeyboardRate * dt);
  for (auto& [axis, value] : keyboardAxis_) {
    float target = KeyboardTarget(axis);
    // Reversing snaps through zero at once, so steering answers without lag.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    if (value < target)
      value = std::min(target, value + step);
    else if (value > target)
      value = std::max(target, value - step);
  }
}

void InputState::EndFrame() {
  down_.clear();
  up_.clear();
  // Runs after the edge sets are cleared, so these up edges last through the next frame.
  for (auto& k : releaseAfterFrame_) {
    held_.erase(k);
    up_.insert(k);
  }
  releaseAfterFrame_.clear();
}

// Unlike a normal release, the keyboard axes drop to 0 at once instead of sliding back; direct
// sources keep their values.
void InputState::ReleaseAll() {
  Note({InputEvent::Kind::ReleaseAll});
  for (auto& k : held_) up_.insert(k);
  held_.clear();
  fresh_.clear();
  releaseAfterFrame_.clear();
  for (auto& [axis, v] : keyboardAxis_) v = 0;
}

bool InputState::GetKey(std::string_view key) const {
  return held_.count(key) > 0;
}
bool InputState::GetKeyDown(std::string_view key) const {
  return down_.count(key) > 0;
}
bool InputState::GetKeyUp(std::string_view key) const {
  return up_.count(key) > 0;
}

float InputState::GetAxis(std::string_view axis) const {
  float v = 0;
  if (auto it = keyboardAxis_.find(axis); it != keyboardAxis_.end()) v = it->second;
  if (auto it = sources_.find(axis); it != sources_.end())
    for (auto& [src, value] : it->second)
      if (std::fabs(value) > std::fabs(v)) v = value;
  return v;
}

}  // namespace fb
