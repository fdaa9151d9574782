#include "app/HeadlessRun.h"

#include <filesystem>
#include <iostream>

#include "app/AutopilotDriver.h"
#include "app/ReplayFile.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "game/core/StringKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A run that must be clean (the demo) names every fault the game logged.
size_t FaultsLogged(fb::Engine& engine) {
  size_t n = 0;
  for (auto& l : engine.log().Lines()) {
    if (l.level != fb::LogLevel::Error) continue;
    std::cerr << "fault at frame " << l.frame << ": " << l.text << "\n";
    ++n;
  }
  return n;
}

}  // namespace

int RunHeadless(const HeadlessRunOptions& o) {
  auto engine = CreateGame(o.run);
  ScenarioRunner runner(*engine, std::cout, PrefKeyOfMember);
  AutopilotDriver pilot(std::cout);
  pilot.Install(runner);
  bool hasScript = !o.script.empty();
  std::optional<SessionRecorder> recorder;
  if (!o.record.empty() &&
      !StartRecording(recorder.emplace(), *engine, o.record, o.script, o.scene, "scripted"))
    return 2;
  if (!PrepareRun(*engine, runner, o.script, o.scene)) return 2;
  const double dt = 1.0 / engine->options().fps;

  long long maxFrames = -1;
  std::string limit;
  if (o.frames) {
    maxFrames = *o.frames;
    limit = "after " + std::to_string(*o.frames) + " frames (--frames)";
  }
  if (o.seconds) {
    long long f = static_cast<long long>(*o.seconds * engine->options().fps + 0.5);
    if (maxFrames < 0 || f < maxFrames) {
      maxFrames = f;
      limit = "after " + std::to_string(f) + " frames (--seconds)";
    }
  }
  if (maxFrames < 0 && !hasScript) maxFrames = static_cast<long long>(10 * engine->options().fps);

  runner.Advance();  // commands before the first wait run before the first frame
  long long frame = 0;
  size_t faults = 0;
  while (!runner.failed() && !runner.quitRequested()) {
    if (runner.restartRequested()) {
      engine->Shutdown();
      faults += FaultsLogged(*engine);
      engine.reset();
      engine = CreateGame(o.run);
      if (recorder) recorder->Attach(*engine);
      engine->RequestScene(0);
      runner.Rebind(*engine);
      pilot.Restarted();
      runner.Advance();
      continue;
    }
    if (hasScript && runner.done()) break;
    if (maxFrames >= 0 && frame >= maxFrames) {
      runner.Stopped(limit);
      break;
    }
    pilot.BeforeFrame(*engine);
    engine->Frame(dt);
    pilot.AfterFrame();
    ++frame;
    if (recorder) recorder->AfterFrame(*engine, dt);
    if (SceneLoadFailed(*engine)) return 2;
    // The game quit: the run ends there, unless the script starts the game again.
    if (engine->finished()) {
      if (runner.ContinueAfterQuit()) continue;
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
  engine->Shutdown();
  if (recorder && !EndRecording(*recorder, *engine, o.record)) return 1;
  if (!SavedAtExit(*engine)) return 1;
  faults += FaultsLogged(*engine);
  if (o.faultsFail && faults > 0) {
    std::cerr << "floodbite: " << faults << " fault(s) logged during the run\n";
    return 1;
  }
  if (!o.quiet && !hasScript)
    std::cout << "ran " << frame << " frames, scene " << engine->activeScene() << "\n";
  return 0;
}

bool SavedAtExit(fb::Engine& engine) {
  if (!engine.prefs().IsDirty()) return true;
  std::cerr << "floodbite: progress could not be saved to " << engine.prefs().File().string()
            << "\n";
  return false;
}

namespace {

namespace fs = std::filesystem;

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(fs::absolute(a, ec), ec) ==
         fs::weakly_canonical(fs::absolute(b, ec), ec);
}

// What the run reads: a recording written over one of them would destroy it (a script) or
// change what the recording says it was played from (the content, the save).
std::string InputOfTheRun(const fs::path& file, fb::Engine& engine, const std::string& script,
                          const std::string& scene) {
  if (!script.empty() && SameFile(file, script)) return "the script being played";
  const fs::path& content = engine.options().contentDir;
  if (!scene.empty() && SameFile(file, content / scene)) return "the scene being played";
  if (SameFile(file, engine.prefs().File())) return "the saved progress";
  std::error_code ec;
  fs::path inside = fs::weakly_canonical(fs::absolute(file, ec), ec)
                        .lexically_relative(fs::weakly_canonical(content, ec));
  if (!inside.empty() && *inside.begin() != "..") return "inside the content folder";
  return {};
}

}  // namespace

bool StartRecording(SessionRecorder& recorder, fb::Engine& engine, const std::string& file,
                    const std::string& script, const std::string& scene, const char* ads) {
  if (std::string input = InputOfTheRun(file, engine, script, scene); !input.empty()) {
    std::cerr << "floodbite: --record " << file << " is " << input << ": record to another file\n";
    return false;
  }
  Replay header;
  header.build = BuildIdentity(engine.options().contentDir);
  header.seed = engine.options().seed;
  header.fps = engine.options().fps;
  header.ads = ads;
  header.scene = scene;
  for (const auto& [key, value] : engine.prefs().Entries()) header.prefs[key] = value;
  if (std::string err = recorder.Open(file, header); !err.empty()) {
    std::cerr << "floodbite: " << err << "\n";
    return false;
  }
  if (!script.empty())
    if (std::string note = UnrecordedScriptCommands(script); !note.empty())
      std::cerr << "floodbite: " << note << "\n";
  recorder.Attach(engine);
  return true;
}

bool EndRecording(SessionRecorder& recorder, fb::Engine& engine, const std::string& file) {
  if (!recorder.Finish(engine)) {
    std::cerr << "floodbite: the recording " << file << " could not be written\n";
    return false;
  }
  std::cout << "recorded " << file << ": " << recorder.frames() << " frames, trace "
            << HashText(recorder.trace()) << "\n";
  return true;
}
