/*
 * Records a run to a file and reports at exit whether that file and the progress were written.
 * Start refuses a target the run itself reads, opens the file with its header and attaches the
 * recorder; Attach does the last step for a later engine, AfterFrame passes on the time step, and
 * Finish or Failed closes the file. With no file name, recorder_ stays empty and the recording
 * steps are skipped.
 */
#include "app/RunRecording.h"

#include <filesystem>
#include <iostream>

#include "app/ReplayFile.h"
#include "app/ScenarioRunner.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;

// equivalent() fails when a file does not exist, as with a new recording, so the cleaned absolute
// paths are compared next: `out/../a.txt` and `a.txt` count as the same.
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
  // For content in `/g/data`, the file `/g/out/r.txt` gives `../out/r.txt` and is allowed, while
  // `/g/data/r.txt` gives `r.txt` and is refused.
  if (!inside.empty() && *inside.begin() != "..") return "inside the content folder";
  return {};
}

}  // namespace

bool RunRecording::Start(fb::Engine& engine, const std::string& file, const std::string& script,
                         const std::string& scene, const char* ads) {
  if (file.empty()) return true;
  file_ = file;
  SessionRecorder& recorder = recorder_.emplace();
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
  // Copied before the recorder attaches, so the header holds the progress the run started from.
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

void RunRecording::Attach(fb::Engine& engine) {
  if (recorder_) recorder_->Attach(engine);
}

void RunRecording::AfterFrame(fb::Engine& engine, double dt) {
  if (recorder_) recorder_->AfterFrame(engine, dt);
}

int RunRecording::Failed(const ScenarioRunner& runner, fb::Engine& engine) {
  std::cerr << runner.failure() << "\n";
  if (recorder_) {
    // A failed script's recording is still closed properly, with its end written after the
    // shutdown; the status is 1 whatever End returns.
    engine.Shutdown();
    End(engine);
  }
  return 1;
}

bool RunRecording::Finish(fb::Engine& engine) {
  engine.Shutdown();
  if (recorder_ && !End(engine)) return false;
  return SavedAtExit(engine);
}

bool RunRecording::End(fb::Engine& engine) {
  if (!recorder_->Finish(engine)) {
    std::cerr << "floodbite: the recording " << file_ << " could not be written\n";
    return false;
  }
  std::cout << "recorded " << file_ << ": " << recorder_->frames() << " frames, trace "
            << HashText(recorder_->trace()) << "\n";
  return true;
}

bool SavedAtExit(fb::Engine& engine) {
  // Both callers shut the engine down first, so preferences still dirty here did not reach their
  // file.
  if (!engine.prefs().IsDirty()) return true;
  std::cerr << "floodbite: progress could not be saved to " << engine.prefs().File().string()
            << "\n";
  return false;
}
