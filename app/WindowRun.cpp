#include "app/WindowRun.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/AutopilotDriver.h"
#include "app/ContentWatcher.h"
#include "app/PlayerSettings.h"
#include "app/RunRecording.h"
#include "app/ScenarioRunner.h"
#include "app/WindowReplay.h"
#include "game/core/StringKeys.h"
#include "platform/app/WindowSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Window.h"
#include "platform/render/WindowNative.h"
#include "platform/runtime/Engine.h"

namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The settings as the player has left them now; the window's place only while it is windowed.
PlayerSettings Current(fb::WindowSystem& ws, fb::Engine& engine, PlayerSettings s) {
  fb::Window& w = ws.window();
  s.fullscreen = w.IsFullscreen();
  int x = 0, y = 0, width = 0, height = 0;
  if (!s.fullscreen && w.Placement(x, y, width, height) && width > 0 && height > 0) {
    s.x = x;
    s.y = y;
    s.width = std::clamp(width, PlayerSettings::kMinWidth, PlayerSettings::kMaxSide);
    s.height = std::clamp(height, PlayerSettings::kMinHeight, PlayerSettings::kMaxSide);
  }
  if (auto* a = engine.system<fb::AudioSystem>()) s.volume = a->backend().MasterVolume();
  s.controller = ws.lastController();
  return s;
}

void SaveSettings(const PlayerSettings& s, const std::filesystem::path& saveDir) {
  if (auto err = s.Save(saveDir)) std::cerr << "floodbite: settings not saved: " << *err << "\n";
}

// Scripted gamepad and touch input that takes the player's own path: a virtual SDL controller and
// finger events pushed into SDL's queue, so the window translates them as it would a real device.
//   pad press|release|tap BUTTON     SDL's names: a, b, x, y, start, dpup, leftshoulder, ...
//   pad axis AXIS VALUE              leftx, lefty (down is +): -1 to 1; lefttrigger, righttrigger:
//   0 to 1 finger down|move|up ID X Y       ID 1 to 9; X, Y in pixels of a 1280x720 window
class ScriptedDevices {
 public:
  explicit ScriptedDevices(SDL_Window* window) : window_(window) {}
  ~ScriptedDevices() {
    if (!pad_) return;
    SDL_JoystickClose(pad_);
    SDL_JoystickDetachVirtual(index_);
  }

  static std::string CheckPad(const std::vector<std::string>& w) {
    if (w.size() == 3 && (w[1] == "press" || w[1] == "release" || w[1] == "tap"))
      return SDL_GameControllerGetButtonFromString(w[2].c_str()) != SDL_CONTROLLER_BUTTON_INVALID
                 ? ""
                 : "pad: no gamepad button " + w[2];
    if (w.size() == 4 && w[1] == "axis") {
      if (SDL_GameControllerGetAxisFromString(w[2].c_str()) == SDL_CONTROLLER_AXIS_INVALID)
        return "pad: no gamepad axis " + w[2];
      return Fraction(w[3], -1, 1) ? "" : "pad axis takes a value from -1 to 1";
    }
    return "pad press|release|tap BUTTON, or pad axis AXIS VALUE";
  }

  static std::string CheckFinger(const std::vector<std::string>& w) {
    if (w.size() != 5 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
      return "finger down|move|up ID X Y";
    if (w[2].size() != 1 || w[2][0] < '1' || w[2][0] > '9') return "finger ID is 1 to 9";
    if (!Fraction(w[3], 0, 1280) || !Fraction(w[4], 0, 720))
      return "finger X Y lie in a 1280x720 window";
    return {};
  }

  std::string Pad(const std::vector<std::string>& w) {
    // A fresh pad is only seen once the window has opened it, a frame or two later; what it is
    // told before then waits, or the window would take a button already down for its rest state.
    int delay = 0;
    if (!pad_) {
      if (std::string err = Attach(); !err.empty()) return err;
      delay = 3;
    } else if (!pending_.empty()) {
      delay = pending_.back().frames;  // keep the order of the lines
    }
    if (w[1] == "axis") {
      SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(w[2].c_str());
      double v = *Fraction(w[3], -1, 1);
      // A controller reads a trigger's whole travel from the raw axis's -32768 to 32767.
      bool trigger =
          axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      int raw = trigger ? static_cast<int>(std::lround(std::max(v, 0.0) * 65535 - 32768))
                        : static_cast<int>(v * 32767);
      pending_.push_back({true, axis, raw, delay});
    } else {
      int button = SDL_GameControllerGetButtonFromString(w[2].c_str());
      pending_.push_back({false, button, w[1] == "release" ? 0 : 1, delay});
      if (w[1] == "tap") pending_.push_back({false, button, 0, delay + 2});
    }
    AfterFrame(0);
    return {};
  }

  std::string Finger(const std::vector<std::string>& w) {
    SDL_Event ev{};
    ev.type = w[1] == "down" ? SDL_FINGERDOWN : w[1] == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
    ev.tfinger.timestamp = SDL_GetTicks();
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = w[2][0] - '0';
    ev.tfinger.x = static_cast<float>(*Fraction(w[3], 0, 1280) / 1280);
    ev.tfinger.y = static_cast<float>(*Fraction(w[4], 0, 720) / 720);
    ev.tfinger.pressure = w[1] == "up" ? 0 : 1;
    ev.tfinger.windowID = SDL_GetWindowID(window_);
    return SDL_PushEvent(&ev) == 1 ? "" : std::string("finger: ") + SDL_GetError();
  }

  // Hands the pad what is due: a tapped button is let go two frames after it went down, once
  // the game has seen it held.
  void AfterFrame(int elapsed = 1) {
    for (Change& c : pending_) {
      c.frames -= elapsed;
      if (c.frames > 0) continue;
      if (c.axis)
        SDL_JoystickSetVirtualAxis(pad_, c.index, static_cast<Sint16>(c.value));
      else
        SDL_JoystickSetVirtualButton(pad_, c.index, static_cast<Uint8>(c.value));
    }
    std::erase_if(pending_, [](const Change& c) { return c.frames <= 0; });
  }

 private:
  static std::optional<double> Fraction(const std::string& s, double lo, double hi) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
  }

  std::string Attach() {
    if (pad_) return {};
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) pad_ = SDL_JoystickOpen(index_);
    return pad_ ? "" : std::string("pad: no virtual gamepad: ") + SDL_GetError();
  }

  SDL_Window* window_;
  SDL_Joystick* pad_ = nullptr;
  int index_ = -1;
  struct Change {
    bool axis;
    int index, value, frames;  // frames to go before it reaches the pad
  };
  std::vector<Change> pending_;
};

}  // namespace

std::string ScreenshotSizeError(const std::string& path,
                                const std::optional<std::pair<int, int>>& asked) {
  if (!asked) return {};
  // A PNG's size is in its first chunk: width and height, big-endian, from byte 16.
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return "cannot read " + path;
  auto at = [&](int i) {
    return static_cast<long>(head[i]) << 24 | head[i + 1] << 16 | head[i + 2] << 8 | head[i + 3];
  };
  const long w = at(16), h = at(20);
  if (w == asked->first && h == asked->second) return {};
  return "the screenshot is " + std::to_string(w) + "x" + std::to_string(h) + ", not the " +
         std::to_string(asked->first) + "x" + std::to_string(asked->second) +
         " asked for: the display cannot hold a window that size";
}

std::string ScreenshotNameError(const std::string& path) {
  auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".png") return "screenshots are PNG files: name it FILE.png (not " + path + ")";
  return {};
}

bool WindowAvailable() {
  // Without a display SDL would fall back to an invisible window nobody can play in.
  if (!HasDisplay()) return false;
  fb::Window w;
  fb::WindowConfig c;
  c.width = 64;
  c.height = 64;
  return w.Open(c);
}

namespace {

// "" when the options can be played in a window, else why not.
std::string WindowRunError(const WindowRunOptions& o) {
  if (!o.offscreen && !HasDisplay())
    return "no display to open a window on (DISPLAY is not set); use --headless";
  if (!o.screenshot.empty()) return ScreenshotNameError(o.screenshot);
  return {};
}

// The window as the player left it, or at a screenshot's own fixed size; the command line's size
// wins over both.
fb::WindowConfig WindowConfigFor(const WindowRunOptions& o, const PlayerSettings& settings,
                                 bool keepsSettings) {
  fb::WindowConfig config;
  config.width = keepsSettings ? settings.width : o.width;
  config.height = keepsSettings ? settings.height : o.height;
  if (keepsSettings) {
    config.x = settings.x;
    config.y = settings.y;
  }
  if (o.size) std::tie(config.width, config.height) = *o.size;
  config.fullscreen = o.fullscreen || (keepsSettings && settings.fullscreen);
  config.offscreen = o.offscreen;
  // A screenshot run renders every frame as fast as it can.
  if (!o.screenshot.empty()) {
    config.vsync = false;
    config.maxFps = 0;
  }
  return config;
}

// One game played in a window, optionally to a script, from opening the window to the exit
// status.
class WindowPlay {
 public:
  WindowPlay(const WindowRunOptions& o, fb::Engine& engine)
      : o_(o),
        engine_(engine),
        saveDir_(engine.options().saveDir),
        keepsSettings_(o.screenshot.empty()),
        runner_(engine, std::cout, PrefKeyOfMember),
        pilot_(std::cout) {}

  // Opens the window with the player's settings; false, with why, when there is none.
  bool OpenWindow() {
    settings_ = PlayerSettings::Load(
        saveDir_, [](const std::string& w) { std::cerr << "floodbite: " << w << "\n"; });
    std::string error;
    ws_ = fb::WindowSystem::Install(engine_, WindowConfigFor(o_, settings_, keepsSettings_), error);
    if (!ws_) {
      std::cerr << "floodbite: no window: " << error << "\n";
      return false;
    }
    ws_->SetLastController(settings_.controller);
    if (auto* a = engine_.system<fb::AudioSystem>()) a->backend().SetMasterVolume(settings_.volume);
    settingsSaved_ = ws_->Time();
    return true;
  }

  // The window's own script commands, the recording and the first scene; false, said, when the
  // run cannot start.
  bool Prepare() {
    AddWindowCommands();
    pilot_.Install(runner_);
    return recording_.Start(engine_, o_.record, o_.script, o_.scene, "local") &&
           PrepareRun(engine_, runner_, o_.script, o_.scene);
  }

  // Plays until the game, the script or a limit ends the run; the exit status.
  int Play() {
    Begin();
    for (;;)
      if (std::optional<int> status = Turn()) return *status;
  }

  void Begin() {
    runner_.Advance();
    last_ = ws_->Time();
  }

  // One turn of the loop (a frame, or a wait in the background); the exit status once the run
  // has ended. The browser calls it once per animation frame.
  std::optional<int> Turn() {
    if (engine_.finished() || runner_.failed() || runner_.quitRequested()) return End();
    if (LimitReached()) return End();
#ifdef __EMSCRIPTEN__
    if (hidden_) {
      if (!WaitInBackground()) return End();
      return std::nullopt;
    }
#endif
    if (ws_->suspended()) {
      if (!WaitInBackground()) return End();
      return std::nullopt;
    }
    PlayFrame();
    KeepSettings();
    if (SceneLoadFailed(engine_)) return 2;
    if (!ReadLog()) return End();
    ReloadEditedContent();
    if (engine_.finished()) {
      runner_.ContinueAfterQuit();  // a window run never restarts: what is left fails
      return End();
    }
    runner_.Advance();
    return std::nullopt;
  }

#ifdef __EMSCRIPTEN__
  // The page was hidden or shown. Hidden, it plays no frame and its clock stands still, whether
  // the browser stops calling or goes on; shown, play resumes with no time step. The rest is as
  // a window losing focus and gaining it again: keys let go and the sound off meanwhile.
  void SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!hidden) last_ = ws_->Time();
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = hidden ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    ev.window.windowID = SDL_GetWindowID(fb::WindowNative::Sdl(ws_->window()));
    SDL_PushEvent(&ev);
  }

  // Seconds of play so far: the game's clock.
  double played() const {
    return played_;
  }
#endif

 private:
  void AddWindowCommands() {
    // A window run keeps its one engine: starting the game again is for headless runs.
    runner_.AddExtension({{"restart"},
                          [](const std::vector<std::string>&) {
                            return std::string("restart needs a headless run (--headless)");
                          },
                          {}});
    // `shot` captures the next frame, before any later line's input reaches the game.
    runner_.AddExtension({{"shot"},
                          [](const std::vector<std::string>& w) {
                            if (w.size() != 2) return std::string("shot FILE");
                            return ScreenshotNameError(w[1]);
                          },
                          [this](const std::vector<std::string>& w) {
                            ws_->RequestScreenshot(w[1]);
                            runner_.WaitFrames(1);
                            return std::string();
                          }});
    ScriptedDevices& devices = devices_.emplace(fb::WindowNative::Sdl(ws_->window()));
    runner_.AddExtension(
        {{"pad"}, &ScriptedDevices::CheckPad, [&devices](const std::vector<std::string>& w) {
           return devices.Pad(w);
         }});
    runner_.AddExtension(
        {{"finger"}, &ScriptedDevices::CheckFinger, [&devices](const std::vector<std::string>& w) {
           return devices.Finger(w);
         }});
  }

  // The script is done, or the frames or seconds asked for are played.
  bool LimitReached() {
    // A screenshot run goes on to its frame even when the script is done.
    if (!o_.script.empty() && runner_.done() && !ws_->screenshotPending() && o_.screenshot.empty())
      return true;
    if (o_.frames && frame_ >= *o_.frames) {
      runner_.Stopped("after " + std::to_string(frame_) + " frames (--frames)");
      return true;
    }
    if (o_.seconds && played_ >= *o_.seconds) {
      runner_.Stopped("after " + std::to_string(frame_) + " frames (--seconds)");
      return true;
    }
    return false;
  }

  // No frames advance while the window is in the background; resuming takes no time step. False
  // when the window was closed meanwhile.
  bool WaitInBackground() {
#ifdef __EMSCRIPTEN__
    // The browser calls again next animation frame: a wait here would only hold its one thread.
    ws_->FrameStart();
    if (!ws_->suspended() && !hidden_) last_ = ws_->Time();
#else
    if (ws_->WaitWhileSuspended()) last_ = ws_->Time();
#endif
    return !ws_->closeRequested();
  }

  void PlayFrame() {
    double now = ws_->Time();
    double dt = now - last_;
    last_ = now;
    if (!o_.screenshot.empty()) dt = 1.0 / engine_.options().fps;  // repeatable pictures
    played_ += dt;
    if (!o_.screenshot.empty() && o_.frames && frame_ + 1 == *o_.frames)
      ws_->RequestScreenshot(o_.screenshot);
    pilot_.BeforeFrame(engine_);
    engine_.Frame(dt);
    pilot_.AfterFrame();
    devices_->AfterFrame();
    ++frame_;
    recording_.AfterFrame(engine_, dt);
  }

  // A window being dragged changes every frame: the file follows at most once a second.
  void KeepSettings() {
    if (!keepsSettings_ || ws_->Time() - settingsSaved_ < 1) return;
    settingsSaved_ = ws_->Time();
    if (PlayerSettings now = Current(*ws_, engine_, settings_); !(now == settings_))
      SaveSettings(settings_ = now, saveDir_);
  }

  // Notes what the frame logged of screenshots; false when one failed, which ends the run.
  bool ReadLog() {
    const auto& lines = engine_.log().Lines();
    for (; logSeen_ < lines.size(); ++logSeen_) {
      const std::string& t = lines[logSeen_].text;
      if (t.rfind("screenshot failed", 0) == 0) {
        std::cerr << "floodbite: " << t << "\n";
        ++screenshotErrors_;
      } else if (t.rfind("screenshot saved: " + o_.screenshot, 0) == 0 && !o_.screenshot.empty()) {
        screenshotSaved_ = true;
      }
    }
    return screenshotErrors_ == 0;
  }

  // An edit to a file the scene reads (F5 is the window's): a failed reload keeps the scene and
  // shows why.
  void ReloadEditedContent() {
    if (watcher_.Poll(ws_->Time(), engine_.options().contentDir, engine_.loader().filesInUse()))
      engine_.ReloadScene();
  }

  // 0 when the screenshot asked for was saved at its size (or none was asked), else 2, said.
  int ScreenshotStatus() const {
    if (screenshotErrors_) return 2;
    if (o_.screenshot.empty()) return 0;
    if (!screenshotSaved_) {
      std::cerr << "floodbite: no screenshot: the run ended after " << frame_
                << " frames, before the frame it was due\n";
      return 2;
    }
    if (std::string err = ScreenshotSizeError(o_.screenshot, o_.size); !err.empty()) {
      std::cerr << "floodbite: " << err << "\n";
      return 2;
    }
    return 0;
  }

  int End() {
    // Where the adaptive view came to rest, for benchmarks to print beside their frame rate.
    if (!o_.screenshot.empty()) {
      char line[64];
      std::snprintf(line, sizeof line, "render scale %.2f, reach %.2f", ws_->renderScale(),
                    ws_->renderReach());
      std::cout << line << "\n";
      const auto& t = ws_->renderTotals();
      std::cout << "rendered " << t.frames << " frames, " << t.drawCalls << " draw calls, "
                << t.triangles << " triangles, " << t.stateChanges << " state changes\n";
    }
    if (runner_.failed()) return recording_.Failed(runner_, engine_);
    if (int status = ScreenshotStatus()) return status;
    for (auto& l : engine_.log().Lines())
      if (l.text.rfind("screenshot", 0) == 0) std::cout << l.text << "\n";
    if (keepsSettings_)
      if (PlayerSettings now = Current(*ws_, engine_, settings_); !(now == settings_))
        SaveSettings(now, saveDir_);
    return recording_.Finish(engine_) ? 0 : 1;
  }

  const WindowRunOptions& o_;
  fb::Engine& engine_;
  const std::filesystem::path saveDir_;
  PlayerSettings settings_;
  const bool keepsSettings_;  // screenshots leave the player's settings alone
  fb::WindowSystem* ws_ = nullptr;
  double settingsSaved_ = 0;
  ScenarioRunner runner_;
  std::optional<ScriptedDevices> devices_;
  AutopilotDriver pilot_;
  RunRecording recording_;
  long long frame_ = 0;
  double last_ = 0, played_ = 0;
  int screenshotErrors_ = 0;
  bool screenshotSaved_ = false;
  size_t logSeen_ = 0;
  ContentWatcher watcher_;
#ifdef __EMSCRIPTEN__
  bool hidden_ = false;
#endif
};

}  // namespace

int RunWindow(const WindowRunOptions& o) {
  if (std::string err = WindowRunError(o); !err.empty()) {
    std::cerr << "floodbite: " << err << "\n";
    return 2;
  }
  if (!o.replay.empty()) return RunWindowReplay(o);
  RunOptions run = o.run;
  run.headless = false;
  auto engine = CreateGame(run);
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: the game lives on and plays a turn per animation frame.
  struct Web {
    WindowRunOptions options;
    std::unique_ptr<fb::Engine> engine;
    std::unique_ptr<WindowPlay> play;
  };
  auto* web = new Web{o, std::move(engine), nullptr};
  web->play = std::make_unique<WindowPlay>(web->options, *web->engine);
  if (!web->play->OpenWindow() || !web->play->Prepare()) return 2;
  web->play->Begin();
  // In place of SDL's own listener, which only tells the window it was hidden.
  emscripten_set_visibilitychange_callback(
      web, 0, [](int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
        static_cast<Web*>(arg)->play->SetHidden(e->hidden);
        return EM_FALSE;
      });
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* w = static_cast<Web*>(arg);
        std::optional<int> status = w->play->Turn();
        EM_ASM({ Module["floodbiteClock"] = $0; }, w->play->played());
        if (status) {
          emscripten_cancel_main_loop();
          EM_ASM(
              {
                if (Module["onGameEnd"]) Module["onGameEnd"]($0);
              },
              *status);
        }
      },
      web, 0, 1);
  return 0;  // not reached: the main loop above never returns
#else
  WindowPlay play(o, *engine);
  if (!play.OpenWindow() || !play.Prepare()) return 2;
  return play.Play();
#endif
}
