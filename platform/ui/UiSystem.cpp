/*
 * Queues pointer events, replays them at the start of a frame and works out which button or stick
 * they land on. Pointer positions use a space of the default resolution and are converted for each
 * canvas. Hit tests, cover tests and drawing share one tree walk that lists nodes from bottom to
 * top; the tests read it backwards, so the topmost object answers first. Pointer 0 alone hovers,
 * while presses and sticks are tracked by pointer id. Bindings run in the middle of these steps
 * and may change the world, so targets are looked up again after they fire.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunServices.h"
#include "platform/core/SceneQuery.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"

namespace fb {

namespace {

constexpr Vec2 kScreen = Canvas::kDefaultResolution;

// Pointer space to a canvas of another reference size: same height, centres aligned.
Vec2 ToCanvas(Vec2 p, const Canvas& c) {
  Vec2 r = c.resolution();
  if (r == kScreen) return p;
  // Height alone sets the scale, so x is measured from the centre. On a 960x540 canvas s is 0.75,
  // and pointer (800, 360) becomes (160 * 0.75 + 480, 270) = (600, 270).
  float s = r.y / kScreen.y;
  return {(p.x - kScreen.x * 0.5f) * s + r.x * 0.5f, p.y * s};
}

// Inverse of ToCanvas, so a point produced here hits the same canvas spot when it is tested.
Vec2 FromCanvas(Vec2 p, const Canvas& c) {
  Vec2 r = c.resolution();
  if (r == kScreen) return p;
  float s = r.y / kScreen.y;
  return {(p.x - r.x * 0.5f) / s + kScreen.x * 0.5f, p.y / s};
}

void FindCanvases(GameObject& o, std::vector<const Canvas*>& out) {
  if (!o.activeInHierarchy()) return;
  if (const Canvas* c = o.GetComponent<Canvas>()) {
    // Canvases inside this one are part of its tree, drawn with it.
    if (c->isActiveAndEnabled()) out.push_back(c);
    // Stops even when this canvas is disabled, so a canvas nested in a disabled one is not
    // collected either.
    return;
  }
  for (GameObject* ch : o.children()) FindCanvases(*ch, out);
}

}  // namespace

UiSystem::UiSystem(RunServices& engine) : engine_(engine) {}

void InstallUi(RunServices& engine) {
  // A second install keeps the first instance, along with its queue and presses.
  if (!engine.system<UiSystem>()) engine.AddSystem(std::make_unique<UiSystem>(engine));
}

Button* UiSystem::hovered() const {
  return hovered_.Get();
}

Vec2 UiSystem::WindowToPointer(Vec2 windowPos, Vec2 windowSize) {
  return Canvas::WindowToCanvas(windowPos, windowSize, kScreen);
}

void UiSystem::PointerDown(Vec2 pos, int pointer) {
  // The input is told at once, while the effect on buttons and sticks waits in queue_ for
  // FrameStart.
  engine_.input().Note({InputEvent::Kind::UiDown, {}, {}, pos, 0, false, pointer});
  queue_.push_back({EventKind::Down, pos, pointer});
}
void UiSystem::PointerUp(Vec2 pos, int pointer) {
  engine_.input().Note({InputEvent::Kind::UiUp, {}, {}, pos, 0, false, pointer});
  queue_.push_back({EventKind::Up, pos, pointer});
}
void UiSystem::PointerMove(Vec2 pos, int pointer) {
  engine_.input().Note({InputEvent::Kind::UiMove, {}, {}, pos, 0, false, pointer});
  queue_.push_back({EventKind::Move, pos, pointer});
}
void UiSystem::PointerLeave() {
  engine_.input().Note({InputEvent::Kind::UiLeave});
  queue_.push_back({EventKind::Leave, {}});
}

void UiSystem::FrameStart() {
  std::vector<Event> events;
  events.swap(queue_);  // bindings may queue more; those wait for the next frame
  for (const Event& e : events) Handle(e);
  // Panels open and close under a still pointer too; hover follows what is there now.
  Hover(pointer_);
}

void UiSystem::Handle(const Event& e) {
  switch (e.kind) {
    case EventKind::Down:
      Down(e.pos, e.pointer);
      break;
    case EventKind::Up:
      Up(e.pos, e.pointer);
      break;
    case EventKind::Move:
      if (e.pointer == 0) Hover(e.pos);
      DriveJoystick(e.pos, e.pointer);
      break;
    case EventKind::Leave:
      // Ends the hover but leaves pressed_ and joystick_ alone, so a press or a held stick
      // outlasts the leave.
      Hover(std::nullopt);
      break;
  }
}

void UiSystem::Hover(std::optional<Vec2> pos) {
  // Stored even when the hover does not change, because FrameStart repeats the test from it.
  pointer_ = pos;
  Button* now = pos ? ButtonAt(*pos) : nullptr;
  Button* old = hovered_.Get();
  if (old && !old->hovered_) old = nullptr;  // switched off meanwhile: it has left already
  if (old == now) return;
  // Cleared before the exit bindings run, so a nested Hover call does not find the old button and
  // fire its exit again.
  hovered_ = nullptr;
  if (old) {
    old->hovered_ = false;
    if (old->isActiveAndEnabled()) {
      old->Fire(old->onPointerExit, "onPointerExit");
      // The exit bindings may have changed what is under the pointer.
      now = pos ? ButtonAt(*pos) : nullptr;
    }
  }
  if (!now) return;
  // Both records are set before the enter bindings run, so those see the button as hovered. The
  // button is not touched after Fire, since a binding may destroy it.
  now->hovered_ = true;
  hovered_ = Ref<Button>(now);
  now->Fire(now->onPointerEnter, "onPointerEnter");
}

void UiSystem::Down(Vec2 pos, int pointer) {
  // Hover goes first: enter bindings run before pointer-down, and the Pressed state needs both
  // flags.
  if (pointer == 0) Hover(pos);
  if (Button* stale = pressed_[pointer].Get(); stale && stale->held_) {
    // A second press without a release (a lost event): end the first one, with no click.
    stale->held_ = false;
    pressed_.erase(pointer);
    if (stale->isActiveAndEnabled()) stale->Fire(stale->onPointerUp, "onPointerUp");
  }
  if (Button* b = ButtonAt(pos)) {
    b->held_ = true;
    pressed_[pointer] = Ref<Button>(b);
    b->Fire(b->onPointerDown, "onPointerDown");
    return;
  }
  // The lookup above creates an empty entry for a pointer not seen before; it is dropped when no
  // button was hit.
  pressed_.erase(pointer);
  // A stick already under another finger stays with that finger.
  if (OnScreenJoystick* j = JoystickAt(pos); j && !j->held()) {
    joystick_[pointer] = Ref<OnScreenJoystick>(j);
    // Driven at once, so a press away from the centre tilts the stick without waiting for a move.
    DriveJoystick(pos, pointer);
  }
}

// Ends whatever this pointer holds, stick or button. True means that onClick was fired.
bool UiSystem::Up(Vec2 pos, int pointer) {
  if (pointer == 0) Hover(pos);
  if (auto it = joystick_.find(pointer); it != joystick_.end()) {
    if (OnScreenJoystick* j = it->second.Get()) j->Release(engine_.input());
    joystick_.erase(it);
  }
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return false;
  Button* b = it->second.Get();
  // Erased before this button's bindings fire, because a nested press could change the map under
  // the iterator.
  pressed_.erase(it);
  if (!b || !b->held_) return false;  // not pressed, or switched off while held
  b->held_ = false;
  if (!b->isActiveAndEnabled()) return false;
  b->Fire(b->onPointerUp, "onPointerUp");
  // A click needs the release over the same button, and that button still taking the pointer.
  if (ButtonAt(pos) != b) return false;
  b->Fire(b->onClick, "onClick");
  return true;
}

void UiSystem::DriveJoystick(Vec2 pos, int pointer) {
  auto it = joystick_.find(pointer);
  if (it == joystick_.end()) return;
  OnScreenJoystick* j = it->second.Get();
  Canvas* canvas = j ? FindCanvas(j->gameObject()) : nullptr;
  std::optional<CanvasRect> area = j ? CanvasRectOf(j->gameObject()) : std::nullopt;
  if (!j || !j->isActiveAndEnabled() || !canvas || !area) {
    joystick_.erase(it);
    return;
  }
  // The pointer and the area have to be in the same canvas's pixels, as Drive measures the offset
  // between them.
  j->Drive(ToCanvas(pos, *canvas), *area, engine_.input());
}

// Clicks the button's centre as pointer 0, at once instead of through the queue. Going through
// Down and Up fires the hover, press and release bindings too, and leaves the stored pointer on
// that spot. If something else takes that point, it returns false before anything is noted or
// fired.
bool UiSystem::Click(Button& button) {
  if (!button.TakesPointer()) return false;
  std::optional<Vec2> at = PointerPositionOf(button.gameObject());
  if (!at || ButtonAt(*at) != &button) return false;
  engine_.input().Note({InputEvent::Kind::UiClick, {}, {}, *at});
  Down(*at, 0);
  return Up(*at, 0);
}

std::optional<Vec2> UiSystem::PointerPositionOf(const GameObject& o) const {
  Canvas* canvas = FindCanvas(o);
  std::optional<CanvasRect> r = CanvasRectOf(o);
  if (!canvas || !r) return std::nullopt;
  return FromCanvas(r->Center(), *canvas);
}

void UiSystem::Collect(std::vector<Node>& out, const UiCamera* cam) const {
  std::vector<const Canvas*> canvases;
  for (GameObject* r : SceneRoots(engine_.world())) FindCanvases(*r, canvases);
  // A stable sort keeps canvases of equal sortingOrder in hierarchy order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  auto walk = [&](auto& self, GameObject& o, const CanvasRect& parentRect,
                  const Canvas& canvas) -> void {
    std::optional<CanvasRect> rect = ChildRect(o, parentRect, canvas, cam);
    // An object that cannot be placed takes its subtree with it, since children are laid out from
    // its rect.
    if (!rect) return;
    // A parent is listed before its children, so they lie on top of it.
    out.push_back({&o, *rect, &canvas});
    for (GameObject* ch : o.children())
      if (ch->activeInHierarchy()) self(self, *ch, *rect, canvas);
  };
  for (const Canvas* c : canvases) walk(walk, c->gameObject(), c->rect(), *c);
}

namespace {

// A panel's backdrop: an image that catches the pointer and is not part of a button or stick (a
// button's own badges and plates press that button, a stick's knob is the stick).
bool Blocks(const GameObject& o) {
  const Image* img = o.GetComponent<Image>();
  if (!img || !img->isActiveAndEnabled() || !img->raycastTarget) return false;
  // A button counts here even when it is not interactable, so its images let the pointer through
  // to what lies below.
  for (const GameObject* at = &o; at; at = at->parent())
    if (at->GetComponent<Button>() || at->GetComponent<OnScreenJoystick>()) return false;
  return true;
}

}  // namespace

Button* UiSystem::ButtonAt(Vec2 pos) const {
  std::vector<Node> nodes;
  Collect(nodes, nullptr);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    // Each node is tested by its own rect, so a child that sticks out of its parent can still be
    // hit there.
    if (!it->rect.Contains(ToCanvas(pos, *it->canvas))) continue;
    for (Button* b : it->object->GetComponents<Button>())
      if (b->TakesPointer()) return b;
    // An open panel or dialog keeps the pointer off what lies under it.
    if (Blocks(*it->object)) return nullptr;
  }
  return nullptr;
}

// Judges by the button's centre point alone: a panel over one edge does not cover it.
bool UiSystem::Covered(const Button& button) const {
  std::optional<Vec2> at = PointerPositionOf(button.gameObject());
  if (!at) return false;
  // One walk serves all calls in a frame. A panel opened after the first call is noticed from the
  // next frame on.
  if (coverFrame_ != engine_.clock().frameCount) {
    coverFrame_ = engine_.clock().frameCount;
    coverNodes_.clear();
    Collect(coverNodes_, nullptr);
  }
  for (auto it = coverNodes_.rbegin(); it != coverNodes_.rend(); ++it) {
    // Reaching the button itself means that nothing above it blocked; the remaining nodes are
    // drawn below it.
    if (it->object == &button.gameObject()) return false;
    if (it->rect.Contains(ToCanvas(*at, *it->canvas)) && Blocks(*it->object)) return true;
  }
  return false;
}

// Down asks this after ButtonAt has found no button, so a stick gets the presses that buttons
// leave.
OnScreenJoystick* UiSystem::JoystickAt(Vec2 pos) const {
  std::vector<Node> nodes;
  Collect(nodes, nullptr);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->rect.Contains(ToCanvas(pos, *it->canvas))) continue;
    if (auto* j = it->object->GetComponent<OnScreenJoystick>(); j && j->isActiveAndEnabled())
      return j;
    if (Blocks(*it->object)) return nullptr;
  }
  return nullptr;
}

void UiSystem::CollectDraw(std::vector<UiDrawItem>& out, const UiCamera* cam) const {
  std::vector<Node> nodes;
  Collect(nodes, cam);
  for (const Node& n : nodes) {
    // A first pass over the components, because the tint and hasImage are needed before the items
    // are built and a button may be listed after its image.
    const Button* button = nullptr;
    bool hasImage = false;
    for (auto& c : n.object->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* b = dynamic_cast<const Button*>(c.get()); b && !button) button = b;
      if (dynamic_cast<const Image*>(c.get())) hasImage = true;
    }
    Color tint = button ? button->stateColor() : Color::White();
    // Items follow component order, so a Text listed after an Image on the same object is drawn
    // over it.
    for (auto& c : n.object->components()) {
      if (!c->isActiveAndEnabled()) continue;
      UiDrawItem item;
      item.rect = n.rect;
      item.referenceResolution = n.canvas->resolution();
      item.object = n.object;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        item.kind = UiDrawKind::Image;
        item.color = img->color;
        item.tint = tint;
        item.fillAmount = img->fill();
        item.fillMethod = img->fillMethod;
        item.cornerRadius = img->cornerRadius;
      } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
        item.kind = UiDrawKind::Text;
        item.color = t->color;
        item.text = t->text;
        item.fontSize = t->fontSize;
        item.alignment = t->alignment;
        item.bold = t->bold;
      } else if (auto* bar = dynamic_cast<const ValueBar*>(c.get())) {
        item.kind = UiDrawKind::Bar;
        item.color = bar->fillColor;
        item.backColor = bar->backColor;
        item.fillAmount = bar->fraction();
        item.fillMethod = FillMethod::Horizontal;
      } else if (c.get() == button && !hasImage) {
        // A button with nothing to tint still shows where it is.
        item.kind = UiDrawKind::Panel;
        item.color = Color::White();
        item.tint = tint;
      } else {
        // A stick, a second button or a button that has an image adds no item of its own.
        continue;
      }
      out.push_back(std::move(item));
    }
  }
}

}  // namespace fb
