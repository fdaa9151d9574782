#include "game/flow/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace fb;

FB_COMPONENT(MenuFocus) {
  type.Field("focusFrame", &MenuFocus::focusFrame);
  type.Field("framePadding", &MenuFocus::framePadding);
  type.Field("isModal", &MenuFocus::isModal);
  type.Field("passive", &MenuFocus::passive);
  type.Field("focusName", &MenuFocus::focusName);
  type.ClassField("modalFocus", &MenuFocus::modalFocus);
}

namespace {

// The buttons that can take the focus, in order; with `first`, only up to the first of them.
void CollectButtons(const GameObject& o, std::vector<Button*>& out, bool first) {
  if (!o.activeInHierarchy()) return;
  for (Button* b : o.GetComponents<Button>()) {
    if (b->TakesPointer() && CanvasRectOf(o) && !b->Covered()) out.push_back(b);
    if (first && !out.empty()) return;
  }
  for (GameObject* c : o.children()) {
    CollectButtons(*c, out, first);
    if (first && !out.empty()) return;
  }
}

// Dereferences without a check because CollectButtons leaves out buttons that have no canvas
// rectangle.
Vec2 CentreOf(const Button& b) {
  return CanvasRectOf(b.gameObject())->Center();
}

bool AnyKeyDown(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKeyDown(k); });
}

bool AnyKey(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

}  // namespace

std::vector<Button*> MenuFocus::Candidates(bool first) const {
  // The topmost open panel is the last active child that holds a button.
  const auto& panels = gameObject().children();
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    bool skip = false;
    for (int i = 0; i < passive.Length(); ++i) skip = skip || passive[i].Get() == *it;
    if (skip) continue;
    std::vector<Button*> found;
    CollectButtons(**it, found, first);
    if (!found.empty()) return found;
  }
  return {};
}

// Turns a held stick into single steps. From rest, 0.8 gives 1, a second frame at 0.8 gives 0, and
// falling back to 0.3 gives 0 but arms the next step.
int MenuFocus::StickStep(float axis, int& held) {
  int now = axis > 0.5f ? 1 : axis < -0.5f ? -1 : 0;
  int step = now != held ? now : 0;
  held = now;
  return step;
}

void MenuFocus::Update() {
  Vec2 pointer = Input::mousePosition();
  if (visible_ && (pointer.x != pointer_.x || pointer.y != pointer_.y)) Hide();
  pointer_ = pointer;

  Vec2 dir{0, 0};
  if (AnyKeyDown({"UpArrow", "W"})) dir = {0, -1};
  if (AnyKeyDown({"DownArrow", "S"})) dir = {0, 1};
  if (AnyKeyDown({"LeftArrow", "A"})) dir = {-1, 0};
  if (AnyKeyDown({"RightArrow", "D"})) dir = {1, 0};
  // The keyboard drives the axes too; the stick counts only when no direction key is held.
  bool keysHeld = AnyKey({"UpArrow", "DownArrow", "LeftArrow", "RightArrow", "W", "A", "S", "D"});
  int sx = StickStep(Input::GetAxis("Horizontal"), stickX_);
  int sy = StickStep(Input::GetAxis("Vertical"), stickY_);
  if (!keysHeld && dir.x == 0 && dir.y == 0) {
    if (sx) dir = {float(sx), 0};
    if (sy) dir = {0, float(-sy)};  // the axis is up-positive, the interface y-down
  }
  bool tab = Input::GetKeyDown("Tab");
  bool confirm = AnyKeyDown({"Return", "KeypadEnter", "Space"});

  bool used = dir.x != 0 || dir.y != 0 || tab || confirm;
  if (!visible_ && !used) {
    // Nothing shows and no key asks for the focus: the button list, and what covers each button,
    // is needed only by a modal focus, and only as far as whether it has a button at all.
    if (isModal) {
      if (!Candidates(true).empty())
        modalFocus = this;
      else if (modalFocus.Get() == this)
        modalFocus = nullptr;
    }
    return;
  }

  std::vector<Button*> candidates = Candidates();
  if (isModal) {
    if (!candidates.empty())
      modalFocus = this;
    else if (modalFocus.Get() == this)
      modalFocus = nullptr;
  } else if (modalFocus && modalFocus.Get() != this) {
    candidates.clear();  // a dialog is open over this canvas
  }
  Button* current = focused_.Get();
  if (current && std::find(candidates.begin(), candidates.end(), current) == candidates.end())
    current = nullptr;
  if (candidates.empty()) {
    if (visible_) Hide();
    focused_ = nullptr;
    return;
  }
  if (!used) {
    if (visible_) Show(current ? current : candidates.front());
    return;
  }
  if (!visible_ || !current) {
    // The first key only brings the focus up, on the panel's first button.
    Show(current ? current : candidates.front());
    return;
  }
  if (confirm) {
    current->Fire(current->onClick, "onClick");
    return;
  }
  if (tab) {
    auto it = std::find(candidates.begin(), candidates.end(), current);
    Show(++it == candidates.end() ? candidates.front() : *it);
    return;
  }
  focused_ = current;
  Move(dir, candidates);
}

// Needs a focused button. Moving right from (0,0), a button at (100,20) has along 100, across 20
// and score 140; one at (60,80) is wide with score 220 and is used only if no narrow one exists.
void MenuFocus::Move(Vec2 d, const std::vector<Button*>& candidates) {
  Button* from = focused_.Get();
  Vec2 c = CentreOf(*from);
  // Within 45 degrees of the direction first; only when nothing lies there, anything on that side.
  Button* best[2] = {nullptr, nullptr};
  float bestScore[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (Button* b : candidates) {
    if (b == from) continue;
    Vec2 p = CentreOf(*b);
    float vx = p.x - c.x, vy = p.y - c.y;
    float along = vx * d.x + vy * d.y;
    // Drops buttons behind, or level with, the starting one.
    if (along < 1) continue;
    float across = std::fabs(vx * d.y - vy * d.x);
    int wide = across > along ? 1 : 0;
    // Straight ahead beats nearer but off to the side.
    float score = along + 2 * across;
    if (score < bestScore[wide]) {
      bestScore[wide] = score;
      best[wide] = b;
    }
  }
  Show(best[0] ? best[0] : best[1] ? best[1] : from);
}

void MenuFocus::Show(Button* b) {
  focused_ = b;
  visible_ = true;
  focusName = b->gameObject().path();
  GameObject& frame = *focusFrame;
  auto* rt = frame.GetComponent<RectTransform>();
  auto rect = CanvasRectOf(b->gameObject());
  if (rt && rect) {
    // Zeroed anchors and pivot let the rectangle's canvas coordinates be used as they are. With
    // padding 6, a 200 by 40 button at (100,50) gets a 212 by 52 frame at (94,44).
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {rect->x - framePadding, rect->y - framePadding};
    rt->sizeDelta = {rect->width + 2 * framePadding, rect->height + 2 * framePadding};
  }
  if (!frame.activeSelf()) frame.SetActive(true);
}

void MenuFocus::OnDisable() {
  // Update no longer runs once disabled, so a claim left here would keep the other canvases
  // without keys.
  if (modalFocus.Get() == this) modalFocus = nullptr;
}

void MenuFocus::Hide() {
  // focused_ is kept, so the next key brings the focus back to the same button if it is still a
  // candidate.
  visible_ = false;
  focusName.clear();
  focusFrame->SetActive(false);
}

}  // namespace game
