#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/WindowEvent.h"

namespace fb {

struct WindowConfig {
  std::string title = "Floodbite";
  int width = 1280;
  int height = 720;
  // Top-left corner on the desktop; centred when either is unset.
  std::optional<int> x, y;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  // Frames per second the limiter holds when vsync is off or unavailable; 0 means unlimited.
  int maxFps = 60;
  // Multisampling (0, 2, 4); dropped silently when the driver refuses.
  int msaaSamples = 0;
  // Renders into an invisible surface (SDL's offscreen driver), for screenshots without a desktop.
  bool offscreen = false;
};

struct WindowNative;

// SDL2 window with an OpenGL 3.3 core context, current on the thread that opened it.
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with a reason in Error() when no window or GL 3.3 context could be made.
  bool Open(const WindowConfig& config);
  void Close();
  bool IsOpen() const;
  const std::string& Error() const;

  // Appends this frame's events (key repeats are dropped: the engine tracks held keys itself).
  void PollEvents(std::vector<WindowEvent>& out);
  // Shows the frame, then waits out the rest of the frame time when the limiter is active.
  void Present();

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  bool IsFullscreen() const;
  // True when the driver accepted a swap interval; otherwise the frame limiter paces frames.
  bool VsyncActive() const;
  void SetMaxFps(int fps);

  // The window's place and size on the desktop (not the drawable's pixels); false when closed.
  bool Placement(int& x, int& y, int& width, int& height) const;
  // Drawable size in pixels.
  int Width() const;
  int Height() const;
  // Seconds since Open, from a monotonic clock.
  double Time() const;
  // Time() when Present last handed a frame over, before any wait of the frame limiter.
  double SwapTime() const;

 private:
  friend struct WindowNative;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
