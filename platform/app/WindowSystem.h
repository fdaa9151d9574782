#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"

namespace fb {

class Engine;
class Window;
struct WindowConfig;

// The window build's share of the frame: feeds the window's events to input and the interface
// at the start of a frame, and draws the scene, the interface and the developer overlay at the end.
class WindowSystem : public EngineSystem {
 public:
  // Null (with `error`) when no window could be opened.
  static WindowSystem* Install(Engine& engine, const WindowConfig& config, std::string& error);
  ~WindowSystem() override;

  const char* Name() const override { return "window"; }
  void FrameStart() override;
  void Present() override;

  // Real seconds since the window opened.
  double Time() const;
  // Pumps events while the game is suspended (focus lost); returns true when focus came back.
  bool WaitWhileSuspended();
  bool suspended() const;
  bool closeRequested() const;
  // Saves the next presented frame as PNG; the result is logged ("screenshot saved: FILE").
  void RequestScreenshot(const std::string& path);
  bool screenshotPending() const;
  // Hooks for layers drawn over the scene (the interface, the developer overlay).
  struct Painter;
  bool overlayVisible() const;
  // Off while a replay plays: the window's keys, pointer and gamepad no longer reach the game
  // (its own keys, closing and focus still work).
  void SetPlayerInput(bool on);
  Window& window();
  // "keyboard" (with the mouse), "gamepad" or "touch": what the player touched last.
  const std::string& lastController() const;
  // The fraction of the window the 3D view is drawn at now, and of the fogged view's reach.
  float renderScale() const;
  float renderReach() const;
  // What the renderer was asked to do over every frame drawn so far, for benchmarks.
  struct RenderTotals {
    int64_t frames = 0, drawCalls = 0, triangles = 0, stateChanges = 0;
  };
  const RenderTotals& renderTotals() const;
  void SetLastController(const std::string& controller);

 private:
  WindowSystem();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
