#include "platform/render/Window.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "platform/render/KeyNames.h"
#include "platform/render/WindowNative.h"

namespace fb {

namespace {
constexpr float kStickDeadZone = 0.2f;
}

struct Window::Impl {
  WindowConfig config;
  std::string error;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsyncActive = false;
  bool fullscreen = false;
  Uint64 startCounter = 0;
  double swapped = 0;  // Time() when the last frame was handed over
  std::chrono::steady_clock::time_point nextFrame{};
  std::function<void(const SDL_Event&)> rawListener;

  // A key name can be held by several sources at once (keyboard shift and a shoulder button); it
  // is down while any holds it and up only when the last one lets go.
  std::map<std::string, std::set<std::string>> held;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  std::map<SDL_FingerID, int> fingers;
  float axis[2] = {0, 0};

  void Press(const std::string& key, const std::string& source, std::vector<WindowEvent>& out) {
    if (key.empty()) return;
    auto& sources = held[key];
    bool wasUp = sources.empty();
    sources.insert(source);
    if (!wasUp) return;
    WindowEvent e{WindowEvent::Type::KeyDown, key};
    e.gamepad = source.compare(0, 3, "pad") == 0;
    out.push_back(e);
  }

  void Release(const std::string& key, const std::string& source, std::vector<WindowEvent>& out) {
    auto it = held.find(key);
    if (it == held.end() || it->second.erase(source) == 0) return;
    if (it->second.empty()) {
      held.erase(it);
      out.push_back({WindowEvent::Type::KeyUp, key});
    }
  }

  // Releases everything a source prefix holds (the keyboard on focus loss, a removed pad).
  void ReleaseAll(const std::string& prefix, std::vector<WindowEvent>& out) {
    std::vector<std::pair<std::string, std::string>> drop;
    for (const auto& [key, sources] : held) {
      for (const auto& s : sources) {
        if (s.compare(0, prefix.size(), prefix) == 0) drop.emplace_back(key, s);
      }
    }
    for (const auto& [key, s] : drop) Release(key, s, out);
  }

  void ToPixels(float& x, float& y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww > 0 && wh > 0) {
      x *= static_cast<float>(dw) / ww;
      y *= static_cast<float>(dh) / wh;
    }
  }

  void SetAxis(int index, float raw, std::vector<WindowEvent>& out) {
    float v = std::fabs(raw) < kStickDeadZone
                  ? 0.0f
                  : std::copysign((std::fabs(raw) - kStickDeadZone) / (1 - kStickDeadZone), raw);
    v = std::fmax(-1.0f, std::fmin(1.0f, v));
    if (v == axis[index]) return;
    axis[index] = v;
    WindowEvent e{WindowEvent::Type::GamepadAxis, index == 0 ? "Horizontal" : "Vertical"};
    e.value = v;
    out.push_back(e);
  }

  void Translate(const SDL_Event& ev, std::vector<WindowEvent>& out);
};

void Window::Impl::Translate(const SDL_Event& ev, std::vector<WindowEvent>& out) {
  using T = WindowEvent::Type;
  switch (ev.type) {
    case SDL_QUIT:
      out.push_back({T::Quit});
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-ups that happen while another window has focus never reach us.
        ReleaseAll("kb", out);
        out.push_back({T::FocusLost});
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.push_back({T::FocusGained});
      } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        WindowEvent e{T::Resize};
        SDL_GL_GetDrawableSize(window, &e.width, &e.height);
        out.push_back(e);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) break;
      std::string key = KeyNames::FromScancode(ev.key.keysym.scancode);
      std::string source = "kb" + std::to_string(ev.key.keysym.scancode);
      if (ev.type == SDL_KEYDOWN)
        Press(key, source, out);
      else
        Release(key, source, out);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      WindowEvent e{ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp};
      e.x = static_cast<float>(ev.button.x);
      e.y = static_cast<float>(ev.button.y);
      ToPixels(e.x, e.y);
      e.button = ev.button.button == SDL_BUTTON_RIGHT
                     ? 1
                     : (ev.button.button == SDL_BUTTON_MIDDLE ? 2 : 0);
      out.push_back(e);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      WindowEvent e{T::PointerMove};
      e.x = static_cast<float>(ev.motion.x);
      e.y = static_cast<float>(ev.motion.y);
      ToPixels(e.x, e.y);
      out.push_back(e);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int id;
      auto it = fingers.find(ev.tfinger.fingerId);
      if (it != fingers.end()) {
        id = it->second;
      } else {
        if (ev.type != SDL_FINGERDOWN) break;
        // Smallest free id, so the first finger is always pointer 1.
        std::set<int> used;
        for (const auto& f : fingers) used.insert(f.second);
        id = 1;
        while (used.count(id)) ++id;
        fingers[ev.tfinger.fingerId] = id;
      }
      WindowEvent e{ev.type == SDL_FINGERDOWN
                        ? T::PointerDown
                        : (ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove)};
      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(window, &dw, &dh);
      e.x = ev.tfinger.x * dw;
      e.y = ev.tfinger.y * dh;
      e.pointerId = id;
      out.push_back(e);
      if (ev.type == SDL_FINGERUP) fingers.erase(ev.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
      if (pad) pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads.find(ev.cdevice.which);
      if (it == pads.end()) break;
      SDL_GameControllerClose(it->second);
      pads.erase(it);
      ReleaseAll("pad" + std::to_string(ev.cdevice.which) + ":", out);
      if (pads.empty()) {
        SetAxis(0, 0, out);
        SetAxis(1, 0, out);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::string key = KeyNames::FromGamepadButton(ev.cbutton.button);
      std::string source =
          "pad" + std::to_string(ev.cbutton.which) + ":" + std::to_string(ev.cbutton.button);
      if (ev.type == SDL_CONTROLLERBUTTONDOWN)
        Press(key, source, out);
      else
        Release(key, source, out);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      float v = ev.caxis.value / 32767.0f;
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) SetAxis(0, v, out);
      // SDL's stick y grows downwards; the game's Vertical is +1 for up.
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) SetAxis(1, -v, out);
      // The triggers act as keys: left bites, right boosts. Pressed past the half, released
      // under a third, so a resting finger does not chatter.
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
          ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        bool left = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        std::string key = left ? "LeftControl" : "LeftShift";
        std::string source = "pad" + std::to_string(ev.caxis.which) + ":" +
                             (left ? "trigger-left" : "trigger-right");
        if (v > 0.5f)
          Press(key, source, out);
        else if (v < 0.33f)
          Release(key, source, out);
      }
      break;
    }
    default:
      break;
  }
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  Close();
}

bool Window::Open(const WindowConfig& config) {
  Close();
  Impl& s = *impl_;
  s.config = config;
  s.error.clear();
  if (config.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Large blocks (textures, buffers, the font atlas while it is built) each get mappings of their
  // own, given back when freed; left to itself the allocator raises this bar after the first big
  // free and keeps every later one in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The software rasteriser's "linear" path for simple shaders (the reduced view's stretch, the
  // interface) costs about half again as much as its general path at 1280x720 on two threads.
  // Other drivers ignore the variable; a value the player set stays.
  setenv("LP_PERF", "no_linear", 0);
  // Touch arrives as touch; SDL's synthetic mouse copies would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    s.error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // No gamepad support is not a reason to refuse a window.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is OpenGL ES 3.0; it refuses a request for desktop 3.3 core.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D view brings its own depth buffer; the window's would be a screenful of memory unused.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;

  // A remembered size or place from another desktop must still give a window the player can see.
  int width = config.width, height = config.height;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable{};
  if (!config.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  if (config.x && config.y) {
    SDL_Rect corner{*config.x, *config.y, 100, 50}, display{}, overlap{};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d)
      if (SDL_GetDisplayBounds(d, &display) == 0 &&
          SDL_IntersectRect(&corner, &display, &overlap) && overlap.w == 100 && overlap.h == 50) {
        // Moved, not just kept: a place saved for a smaller window would leave the rest of a
        // larger one off the screen.
        SDL_Rect room = display;
        if (SDL_GetDisplayUsableBounds(d, &room) != 0 || room.w <= 0) room = display;
        x = std::clamp(*config.x, room.x, room.x + std::max(0, room.w - width));
        y = std::clamp(*config.y, room.y, room.y + std::max(0, room.h - height));
      }
  }

  for (int samples : {config.msaaSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    s.window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    if (s.context) break;
    s.error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (samples == 0) break;
  }
  if (!s.context) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  s.error.clear();
  SDL_GL_MakeCurrent(s.window, s.context);
  s.vsyncActive = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!s.vsyncActive) SDL_GL_SetSwapInterval(0);
  s.fullscreen = config.fullscreen;
  s.startCounter = SDL_GetPerformanceCounter();
  s.nextFrame = std::chrono::steady_clock::now();
  return true;
}

void Window::Close() {
  Impl& s = *impl_;
  if (!s.window) return;
  for (auto& [id, pad] : s.pads) SDL_GameControllerClose(pad);
  s.pads.clear();
  s.held.clear();
  s.fingers.clear();
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::IsOpen() const {
  return impl_->window != nullptr;
}
const std::string& Window::Error() const {
  return impl_->error;
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
  if (!impl_->window) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (impl_->rawListener) impl_->rawListener(ev);
    impl_->Translate(ev, out);
  }
}

void Window::Present() {
  Impl& s = *impl_;
  if (!s.window) return;
  SDL_GL_SwapWindow(s.window);
  s.swapped = Time();
  if (s.vsyncActive || s.config.maxFps <= 0) return;
  using clock = std::chrono::steady_clock;
  auto period = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(1.0 / s.config.maxFps));
  s.nextFrame += period;
  auto now = clock::now();
  if (s.nextFrame < now - period) {
    // Far behind (a stall, a breakpoint): start pacing afresh instead of racing to catch up.
    s.nextFrame = now;
  } else if (s.nextFrame > now) {
    std::this_thread::sleep_until(s.nextFrame);
  }
}

void Window::SetFullscreen(bool on) {
  Impl& s = *impl_;
  if (!s.window || on == s.fullscreen) return;
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    s.fullscreen = on;
  }
}

bool Window::IsFullscreen() const {
  return impl_->fullscreen;
}
bool Window::VsyncActive() const {
  return impl_->vsyncActive;
}
void Window::SetMaxFps(int fps) {
  impl_->config.maxFps = fps < 0 ? 0 : fps;
}

bool Window::Placement(int& x, int& y, int& width, int& height) const {
  if (!impl_->window) return false;
  SDL_GetWindowPosition(impl_->window, &x, &y);
  SDL_GetWindowSize(impl_->window, &width, &height);
  return true;
}

int Window::Width() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

double Window::SwapTime() const {
  return impl_->swapped;
}

double Window::Time() const {
  if (!impl_->window) return 0;
  return static_cast<double>(SDL_GetPerformanceCounter() - impl_->startCounter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

SDL_Window* WindowNative::Sdl(const Window& window) {
  return window.impl_->window;
}
void* WindowNative::GlContext(const Window& window) {
  return window.impl_->context;
}
void WindowNative::SetRawEventListener(Window& window,
                                       std::function<void(const SDL_Event&)> listener) {
  window.impl_->rawListener = std::move(listener);
}

}  // namespace fb
