#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "app/AutopilotDriver.h"
#include "app/ContentWatcher.h"
#include "app/HeadlessRun.h"
#include "app/PlayerSettings.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "app/WindowReplay.h"
#include "game/core/StringKeys.h"
#include "platform/app/WindowSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Window.h"
#include "platform/render/WindowNative.h"

namespace {

bool HasDisplay() {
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

int RunWindow(const WindowRunOptions& o) {
  if (!o.offscreen && !HasDisplay()) {
    std::cerr << "floodbite: no display to open a window on (DISPLAY is not set); use --headless"
              << "\n";
    return 2;
  }
  if (!o.screenshot.empty())
    if (std::string err = ScreenshotNameError(o.screenshot); !err.empty()) {
      std::cerr << "floodbite: " << err << "\n";
      return 2;
    }
  if (!o.replay.empty()) return RunWindowReplay(o);
  RunOptions run = o.run;
  run.headless = false;
  auto engine = CreateGame(run);
  const std::filesystem::path saveDir = engine->options().saveDir;
  PlayerSettings settings = PlayerSettings::Load(
      saveDir, [](const std::string& w) { std::cerr << "floodbite: " << w << "\n"; });
  // Screenshots play at their own fixed size and leave the player's settings alone.
  const bool keepsSettings = o.screenshot.empty();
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
  std::string error;
  fb::WindowSystem* ws = fb::WindowSystem::Install(*engine, config, error);
  if (!ws) {
    std::cerr << "floodbite: no window: " << error << "\n";
    return 2;
  }

  ws->SetLastController(settings.controller);
  if (auto* a = engine->system<fb::AudioSystem>()) a->backend().SetMasterVolume(settings.volume);
  double settingsSaved = ws->Time();

  ScenarioRunner runner(*engine, std::cout, PrefKeyOfMember);
  // A window run keeps its one engine: starting the game again is for headless runs.
  runner.AddExtension({{"restart"},
                       [](const std::vector<std::string>&) {
                         return std::string("restart needs a headless run (--headless)");
                       },
                       {}});
  // `shot` captures the next frame, before any later line's input reaches the game.
  runner.AddExtension({{"shot"},
                       [](const std::vector<std::string>& w) {
                         if (w.size() != 2) return std::string("shot FILE");
                         return ScreenshotNameError(w[1]);
                       },
                       [&](const std::vector<std::string>& w) {
                         ws->RequestScreenshot(w[1]);
                         runner.WaitFrames(1);
                         return std::string();
                       }});
  ScriptedDevices devices(fb::WindowNative::Sdl(ws->window()));
  runner.AddExtension({{"pad"}, &ScriptedDevices::CheckPad, [&](const std::vector<std::string>& w) {
                         return devices.Pad(w);
                       }});
  runner.AddExtension({{"finger"},
                       &ScriptedDevices::CheckFinger,
                       [&](const std::vector<std::string>& w) { return devices.Finger(w); }});
  AutopilotDriver pilot(std::cout);
  pilot.Install(runner);
  bool hasScript = !o.script.empty();
  std::optional<SessionRecorder> recorder;
  if (!o.record.empty() &&
      !StartRecording(recorder.emplace(), *engine, o.record, o.script, o.scene, "local"))
    return 2;
  if (!PrepareRun(*engine, runner, o.script, o.scene)) return 2;

  runner.Advance();
  long long frame = 0;
  double last = ws->Time(), played = 0;
  int screenshotErrors = 0;
  bool screenshotSaved = false;
  size_t logSeen = 0;
  ContentWatcher watcher;
  while (!engine->finished() && !runner.failed() && !runner.quitRequested()) {
    // A screenshot run goes on to its frame even when the script is done.
    if (hasScript && runner.done() && !ws->screenshotPending() && o.screenshot.empty()) break;
    if (o.frames && frame >= *o.frames) {
      runner.Stopped("after " + std::to_string(frame) + " frames (--frames)");
      break;
    }
    if (o.seconds && played >= *o.seconds) {
      runner.Stopped("after " + std::to_string(frame) + " frames (--seconds)");
      break;
    }
    if (ws->suspended()) {
      // No frames advance while the window is in the background; resuming takes no time step.
      if (ws->WaitWhileSuspended()) last = ws->Time();
      if (ws->closeRequested()) break;
      continue;
    }
    double now = ws->Time();
    double dt = now - last;
    last = now;
    if (!o.screenshot.empty()) dt = 1.0 / engine->options().fps;  // repeatable pictures
    played += dt;
    if (!o.screenshot.empty() && o.frames && frame + 1 == *o.frames)
      ws->RequestScreenshot(o.screenshot);
    pilot.BeforeFrame(*engine);
    engine->Frame(dt);
    pilot.AfterFrame();
    devices.AfterFrame();
    ++frame;
    if (recorder) recorder->AfterFrame(*engine, dt);
    // A window being dragged changes every frame: the file follows at most once a second.
    if (keepsSettings && ws->Time() - settingsSaved >= 1) {
      settingsSaved = ws->Time();
      if (PlayerSettings now = Current(*ws, *engine, settings); !(now == settings))
        SaveSettings(settings = now, saveDir);
    }
    if (SceneLoadFailed(*engine)) return 2;
    const auto& lines = engine->log().Lines();
    for (; logSeen < lines.size(); ++logSeen) {
      const std::string& t = lines[logSeen].text;
      if (t.rfind("screenshot failed", 0) == 0) {
        std::cerr << "floodbite: " << t << "\n";
        ++screenshotErrors;
      } else if (t.rfind("screenshot saved: " + o.screenshot, 0) == 0 && !o.screenshot.empty()) {
        screenshotSaved = true;
      }
    }
    if (screenshotErrors) break;
    // An edit to a file the scene reads (F5 is the window's): a failed reload keeps the scene
    // and shows why.
    if (watcher.Poll(ws->Time(), engine->options().contentDir, engine->loader().filesInUse()))
      engine->ReloadScene();
    if (engine->finished()) {
      runner.ContinueAfterQuit();  // a window run never restarts: what is left fails
      break;
    }
    runner.Advance();
  }
  if (runner.failed()) {
    std::cerr << runner.failure() << "\n";
    if (recorder) {
      engine->Shutdown();
      EndRecording(*recorder, *engine, o.record);
    }
    return 1;
  }
  if (screenshotErrors) return 2;
  if (!o.screenshot.empty() && !screenshotSaved) {
    std::cerr << "floodbite: no screenshot: the run ended after " << frame
              << " frames, before the frame it was due\n";
    return 2;
  }
  if (std::string err = ScreenshotSizeError(o.screenshot, o.size);
      !o.screenshot.empty() && !err.empty()) {
    std::cerr << "floodbite: " << err << "\n";
    return 2;
  }
  for (auto& l : engine->log().Lines())
    if (l.text.rfind("screenshot", 0) == 0) std::cout << l.text << "\n";
  if (keepsSettings)
    if (PlayerSettings now = Current(*ws, *engine, settings); !(now == settings))
      SaveSettings(now, saveDir);
  engine->Shutdown();
  if (recorder && !EndRecording(*recorder, *engine, o.record)) return 1;
  return SavedAtExit(*engine) ? 0 : 1;
}
