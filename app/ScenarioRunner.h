#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioCommand.h"
#include "app/ScenarioCondition.h"

// Drives the game from a scenario script, one command a line, as a player would. The commands are
// one table (app/ScenarioCommands.cpp) to which a kind of run adds its own: a window run's `shot`,
// `pad` and `finger`, its refusal of `restart` (a window keeps its one engine), the autopilot's
// lines. The whole script is checked before the first frame.
class ScenarioRunner : private ScenarioContext {
 public:
  // What the game layer adds: preference-key member names ("Key_Levels[2]") to store keys.
  using PrefResolver = std::function<std::optional<std::string>(const std::string& name)>;
  // Commands only one kind of run has (a window run's `shot`, its refusal of `restart`); one of
  // the same name takes the place of the built-in one. Both functions return an error text, ""
  // for success: `check` judges a line before the first frame, `run` carries it out when the
  // line is reached.
  using WordsFn = std::function<std::string(const std::vector<std::string>& words)>;
  struct Extension {
    std::vector<std::string> commands;
    WordsFn check;
    WordsFn run;
  };

  ScenarioRunner(fb::Engine& engine, std::ostream& out, PrefResolver prefs);
  // Before Load: its commands are checked with the rest of the script.
  void AddExtension(Extension e);

  // Reads and checks the whole script; returns an error naming the first bad line, or "".
  std::string Load(const std::string& text, const std::string& file);
  // The same from a file (not a folder).
  std::string LoadFile(const std::string& path);

  // Runs commands until one needs frames to pass (or the script ends / fails). Called before
  // the first frame and after every frame.
  void Advance();
  bool done() const { return next_ >= lines_.size() && !waiting_; }
  bool failed() const { return failed_; }
  bool quitRequested() const { return quit_; }
  // `restart`: the script asks for a fresh run on the same save folder (as quitting and starting
  // the game again would); the driver makes it and rebinds.
  bool restartRequested() const { return restart_; }
  // The game quit: a pending wait ends, the expectations that follow are checked against the
  // state at the quit, and then the script goes on only with `restart` (true). Any other
  // command left fails the run.
  bool ContinueAfterQuit();
  // The run was cut short (`why`: "after 60 frames"): fails naming the first command not run,
  // unless the script is done.
  void Stopped(const std::string& why);
  // For extensions: the next command waits `frames` frames.
  void WaitFrames(long long frames) override;
  void Rebind(fb::Engine& engine) {
    engine_ = &engine;
    restart_ = false;
  }
  const std::string& failure() const { return failure_; }

 private:
  enum class WaitKind { None, Frames, Seconds, Until };

  // ScenarioContext: what the commands' actions reach.
  fb::Engine& engine() override { return *engine_; }
  std::ostream& out() override { return out_; }
  void WaitSeconds(double seconds) override;
  void WaitUntil(const ScenarioCondition& condition, double withinSeconds) override;
  void ReleaseAfterFrame(const std::string& key) override { pendingRelease_.push_back(key); }
  void Quit() override { quit_ = true; }
  void Restart() override { restart_ = true; }

  const ScenarioCommand* FindCommand(const std::string& name) const;
  // Runs one line; false when it failed (failure_ set).
  bool Run(size_t line);
  bool CheckWait();
  bool Fail(const ScenarioLine& l, const std::string& what);
  std::optional<std::string> PrefKey(const std::string& name) const;

  fb::Engine* engine_;
  std::ostream& out_;
  PrefResolver prefs_;
  std::vector<ScenarioCommand> commands_;
  std::string file_;
  std::vector<ScenarioLine> lines_;
  std::vector<ScenarioAction> actions_;  // one per line
  size_t next_ = 0;
  bool failed_ = false;
  bool quit_ = false;
  bool restart_ = false;
  std::string failure_;

  bool waiting_ = false;
  WaitKind waitKind_ = WaitKind::None;
  const ScenarioLine* waitLine_ = nullptr;
  long long framesLeft_ = 0;
  double secondsLeft_ = 0;
  double withinLeft_ = 0;
  std::optional<ScenarioCondition> until_;
  std::vector<std::string> pendingRelease_;  // keys tapped last frame
};
