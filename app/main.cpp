// floodbite: the game's executable. Plays in a window, or headless for tests, CI and demos.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/SaveTool.h"
#ifdef FB_HAS_WINDOW
#include "app/WindowRun.h"
#endif
#include "game/core/StoreKey.h"
#include "game/core/StringKeys.h"

namespace {

int ListKeys() {
  std::cout << "member                  hashed name            store key\n";
  for (auto& m : game::StringKeys::Members()) {
    std::cout << m.member << std::string(m.member.size() < 24 ? 24 - m.member.size() : 1, ' ')
              << '"' << m.hashedName << '"'
              << std::string(m.hashedName.size() < 21 ? 21 - m.hashedName.size() : 1, ' ')
              << m.storeKey << "\n";
  }
  std::cout << "time                    (not a key)            " << game::StringKeys::time << "\n";
  return 0;
}

int RunDemo(HeadlessRunOptions o) {
  o.script =
      (o.run.contentDir.empty() ? DefaultContentDir() : o.run.contentDir) / "demo" / "demo.scn";
  std::filesystem::path temp;
  if (o.run.saveDir.empty()) {
    // A demo always plays a first start, and never touches the player's own progress.
    temp = std::filesystem::temp_directory_path() /
           ("floodbite-demo-" + std::to_string(std::random_device{}()));
    o.run.saveDir = temp;
  }
  if (!o.run.seed) o.run.seed = 1;
  std::cout << "Floodbite demo: a headless autopilot plays a session and says what happens.\n";
  int rc = RunHeadless(o);
  if (!temp.empty()) std::filesystem::remove_all(temp);
  std::cout << (rc == 0 ? "demo finished\n" : "demo stopped early\n");
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Floodbite: steer a shark through a flooded city on short timed missions."};
  app.set_help_flag("-h,--help", "Show this help");
  HeadlessRunOptions run;
  bool headless = false, echoLog = false;
  std::string contentDir, saveDir;
  double fps = 60;
  uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Fixed random seed");
  app.add_flag("--headless", headless, "Run the same game without a window");
  app.add_option("--script", run.script, "Scenario script to play");
  auto* framesOpt = app.add_option("--frames", run.frames, "Stop after N frames");
  auto* secondsOpt = app.add_option("--seconds", run.seconds, "Stop after S seconds");
  app.add_option("--fps", fps, "Headless frame rate")->check(CLI::Range(1.0, 1000.0));
  app.add_option("--save-dir", saveDir, "Where saved progress lives");
  app.add_option("--content", contentDir, "Content folder (scenes, templates, settings)");
  app.add_option("--scene", run.scene, "Open this scene file (inside the content folder)");
  app.add_flag("--log", echoLog, "Print debug log lines as \"[frame N] LEVEL text\"");
  std::string screenshot;
  bool hasWindow = false, fullscreen = false, offscreen = false;
  app.add_option("--screenshot", screenshot,
                 "Save a PNG of the window after --frames N (default 60)");
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_flag("--offscreen", offscreen, "Render the window build without a desktop");
  app.add_flag("--has-window", hasWindow, "Exit 0 when a window can be opened here");
  (void)framesOpt;
  (void)secondsOpt;

  auto* demo =
      app.add_subcommand("demo", "Headless autopilot through a session, with a transcript");
  auto* keys = app.add_subcommand("keys", "Every preference key: member, hashed name, store key");
  auto* key = app.add_subcommand("key", "The store key of TEXT");
  std::string keyText;
  key->add_option("TEXT", keyText, "UTF-8 text")->required();
  auto* save =
      app.add_subcommand("save", "Inspect and edit saved progress: show | set NAME VALUE | reset");
  std::vector<std::string> saveArgs;
  std::string saveDirSub;
  save->add_option("--save-dir", saveDirSub, "Where saved progress lives");
  save->add_option("ARGS", saveArgs, "show | set NAME VALUE | reset")->allow_extra_args();
  save->allow_extras();
  save->positionals_at_end(false);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  run.run.contentDir = contentDir;
  run.run.saveDir = saveDir;
  run.run.fps = fps;
  run.run.echoLog = echoLog;
  if (*seedOpt) run.run.seed = seed;

  if (*keys) return ListKeys();
  if (*key) {
    std::cout << game::StoreKey(keyText) << "\n";
    return 0;
  }
  if (*save) {
    for (auto& extra : save->remaining()) saveArgs.push_back(extra);
    std::filesystem::path dir =
        !saveDirSub.empty()
            ? std::filesystem::path(saveDirSub)
            : (!saveDir.empty() ? std::filesystem::path(saveDir) : DefaultSaveDir());
    return RunSaveTool(saveArgs, dir);
  }
  if (*demo) return RunDemo(run);
#ifdef FB_HAS_WINDOW
  if (hasWindow) return WindowAvailable() ? 0 : 1;
  if (!headless && (!screenshot.empty() || WindowAvailable())) {
    WindowRunOptions w;
    w.run = run.run;
    w.script = run.script;
    w.scene = run.scene;
    w.frames = run.frames;
    w.screenshot = screenshot;
    w.fullscreen = fullscreen;
    w.offscreen = offscreen;
    if (!screenshot.empty() && !w.frames) w.frames = 60;
    return RunWindow(w);
  }
#else
  if (hasWindow) return 1;
  if (!screenshot.empty()) {
    std::cerr << "floodbite: this build has no window; screenshots need the window build\n";
    return 2;
  }
#endif
  if (headless || !run.script.empty() || !run.scene.empty()) return RunHeadless(run);
  // No display: the headless demo shows what the game does.
  return RunDemo(run);
}
