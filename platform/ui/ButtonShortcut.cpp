#include "platform/ui/ButtonShortcut.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RunServices.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fb {

FB_COMPONENT(ButtonShortcut) {
  type.Field("keys", &ButtonShortcut::keys);
}

namespace {

int IndexIn(const std::vector<GameObject*>& list, const GameObject* o) {
  return static_cast<int>(std::find(list.begin(), list.end(), o) - list.begin());
}

// Where an object comes in drawing order: its canvas's sorting order, then its place in the
// hierarchy, depth first.
std::vector<int> DrawOrder(const GameObject& o) {
  std::vector<int> order;
  for (const GameObject* at = &o; at; at = at->parent())
    order.push_back(at->parent() ? IndexIn(at->parent()->children(), at)
                                 : IndexIn(SceneRoots(RunServices::Current()->world()), at));
  const Canvas* canvas = FindCanvas(o);
  order.push_back(canvas ? canvas->sortingOrder : 0);
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

void ButtonShortcut::OnEnable() {
  enabledFrame_ = Time::frameCount();
}

void ButtonShortcut::OnDisable() {
  // The button lets go with its object; a key still down must not release it later.
  holding_.clear();
}

void ButtonShortcut::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  if (!holding_.empty()) {
    if (Input::GetKey(holding_)) return;
    holding_.clear();
    if (button->isActiveAndEnabled()) button->Fire(button->onPointerUp, "onPointerUp");
    return;
  }
  const uint64_t now = Time::frameCount();
  if (now == enabledFrame_ || !button->TakesPointer()) return;
  for (const std::string& k : keys) {
    if (!Input::GetKeyDown(k)) continue;
    // Asks the whole interface what lies over the button: only for a key just pressed.
    if (button->Covered()) return;
    Claim& c = claims_[k];
    ButtonShortcut* other = c.frame == now ? c.by.Get() : nullptr;
    if (!other || DrawOrder(gameObject()) > DrawOrder(other->gameObject())) c = {this, now};
  }
}

void ButtonShortcut::LateUpdate() {
  // Every shortcut has claimed its keys in Update; the topmost claim of each key presses.
  for (const std::string& k : keys) {
    auto it = claims_.find(k);
    if (it == claims_.end() || it->second.by.Get() != this) continue;
    claims_.erase(it);
    Button* button = GetComponent<Button>();
    if (!holding_.empty() || !button || !button->TakesPointer()) continue;
    holding_ = k;
    button->Fire(button->onPointerDown, "onPointerDown");
    button->Fire(button->onClick, "onClick");
  }
}

}  // namespace fb
