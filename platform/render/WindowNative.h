#pragma once
// Internal to platform/render: the SDL side of a Window, for the renderer's companions
// (interface painter, screenshots). Game code never includes this header.
#include <functional>

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace fb {

class Window;

struct WindowNative {
  static SDL_Window* Sdl(const Window& window);
  static void* GlContext(const Window& window);
  // Sees every SDL event before it is translated (the interface layer feeds its own input).
  // One listener per window; an empty function removes it.
  static void SetRawEventListener(Window& window, std::function<void(const SDL_Event&)> listener);
};

}  // namespace fb
