#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDrawItem.h"

namespace fb {

class Button;
class Canvas;
class RunServices;
class GameObject;
class OnScreenJoystick;

// The interface's share of the frame: keeps the pointer, routes pointer events to buttons and
// on-screen joysticks by hit-testing RectTransforms alone (so clicks work headless), and lists
// what to draw. Pointer positions are reference pixels of a 1280x720 screen; canvases of another
// reference resolution are matched by height and centred.
//
// Drivers queue pointer events between frames; they are handled in order at the next frame
// start. The topmost active, interactable button under the pointer takes an event, in drawing
// order: canvases by sortingOrder, then hierarchy order, depth first; later is on top.
//
// Pointer 0 is the mouse; touch fingers are pointers 1 and up, each pressing its own button or
// holding its own joystick, so a thumb can steer while another bites. Only the mouse hovers.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(RunServices& engine);
  const char* Name() const override { return "ui"; }
  void FrameStart() override;

  void PointerDown(Vec2 pos, int pointer = 0);
  void PointerUp(Vec2 pos, int pointer = 0);
  void PointerMove(Vec2 pos, int pointer = 0);
  void PointerLeave();  // the pointer left the window: hovered buttons get their exit
  // A window position to pointer space, the window being `windowSize` pixels.
  static Vec2 WindowToPointer(Vec2 windowPos, Vec2 windowSize);

  // For scripts: presses and releases at once on the button's centre. False, with nothing
  // invoked, when the button is inactive, not interactable, outside any canvas or covered there
  // by another interactable button.
  bool Click(Button& button);

  // The topmost button that would take the pointer at `pos`.
  Button* ButtonAt(Vec2 pos) const;
  // An open panel's backdrop lies over the button's centre (a dialog, an advertisement): the
  // pointer cannot reach it there. Other buttons drawn over it do not count. Read from the
  // interface as the frame began, for keyboard focus.
  bool Covered(const Button& button) const;
  // Pointer position over the centre of an interface object; none outside a canvas.
  std::optional<Vec2> PointerPositionOf(const GameObject& o) const;
  std::optional<Vec2> pointer() const { return pointer_; }
  Button* hovered() const;

  // Every active canvas in drawing order, flattened. Floating bars need the camera; without one
  // (headless) they are left out.
  void CollectDraw(std::vector<UiDrawItem>& out, const UiCamera* cam) const;

 private:
  enum class EventKind { Down, Up, Move, Leave };
  struct Event {
    EventKind kind;
    Vec2 pos;
    int pointer = 0;
  };
  struct Node {
    GameObject* object;
    CanvasRect rect;
    const Canvas* canvas;
  };

  void Collect(std::vector<Node>& out, const UiCamera* cam) const;
  OnScreenJoystick* JoystickAt(Vec2 pos) const;
  void Handle(const Event& e);
  void Hover(std::optional<Vec2> pos);
  void Down(Vec2 pos, int pointer);
  bool Up(Vec2 pos, int pointer);  // true when it completed a click
  void DriveJoystick(Vec2 pos, int pointer);

  RunServices& engine_;
  std::vector<Event> queue_;
  std::optional<Vec2> pointer_;
  mutable std::vector<Node> coverNodes_;  // this frame's nodes for Covered
  mutable uint64_t coverFrame_ = ~0ull;
  Ref<Button> hovered_;
  std::map<int, Ref<Button>> pressed_;  // by pointer
  std::map<int, Ref<OnScreenJoystick>> joystick_;
};

// Adds the interface system to an engine (once).
void InstallUi(RunServices& engine);

}  // namespace fb
