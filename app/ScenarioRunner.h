#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ScriptValue.h"

namespace fb {
class Engine;
class Component;
struct FieldInfo;
struct ClassFieldInfo;
}  // namespace fb

// Drives the game from a scenario script, one command a line, as a player would. Every command is
// built in except `shot`, which only a window run adds (it also refuses `restart`, since a window
// keeps its one engine); advertising commands reach the scripted service. The whole script is
// checked before the first frame.
class ScenarioRunner {
 public:
  // What the game layer adds: preference-key member names ("Key_Levels[2]") to store keys.
  using PrefResolver = std::function<std::optional<std::string>(const std::string& name)>;
  // Commands only one kind of run has (a window run's `shot`, its refusal of `restart`). Both
  // functions return an error text, "" for success: `check` judges a line before the first
  // frame, `run` carries it out when the line is reached.
  using WordsFn = std::function<std::string(const std::vector<std::string>& words)>;
  struct Extension {
    std::vector<std::string> commands;
    WordsFn check;
    WordsFn run;
  };

  ScenarioRunner(fb::Engine& engine, std::ostream& out, PrefResolver prefs);
  // Before Load: its commands are checked with the rest of the script.
  void AddExtension(Extension e) { extensions_.push_back(std::move(e)); }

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
  void WaitFrames(long long frames);
  void Rebind(fb::Engine& engine) {
    engine_ = &engine;
    restart_ = false;
  }
  const std::string& failure() const { return failure_; }

 private:
  struct Line {
    int number;
    std::string text;
    std::vector<std::string> words;
  };
  enum class WaitKind { None, Frames, Seconds, Until };

  // Runs one command; false when it failed (failure_ set).
  bool Run(const Line& l);
  // Is the line well formed? "" or what is wrong, without touching the game.
  std::string Check(const std::vector<std::string>& words) const;
  std::string CheckCondition(const std::vector<std::string>& words, size_t from) const;
  const Extension* FindExtension(const std::string& command) const;
  bool CheckWait();
  bool Fail(const Line& l, const std::string& what);
  std::optional<bool> Condition(const std::vector<std::string>& words, size_t from,
                                std::string& seen);
  // Field lookups: "[PATH:]Type.field" (instance or class-level).
  std::optional<fb::ScriptValue> ReadField(const std::string& target, std::string& error);
  fb::Component* FindComponent(const std::string& target, std::string& error);
  std::optional<std::string> PrefKey(const std::string& name) const;
  bool Compare(const fb::ScriptValue& v, const std::string& op, const std::string& rhs,
               std::string& error);
  void DumpTree(const std::string& path);
  void DumpComponent(const std::string& target);

  fb::Engine* engine_;
  std::ostream& out_;
  PrefResolver prefs_;
  std::vector<Extension> extensions_;
  std::string file_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  bool failed_ = false;
  bool quit_ = false;
  bool restart_ = false;
  std::string failure_;

  bool waiting_ = false;
  WaitKind waitKind_ = WaitKind::None;
  const Line* waitLine_ = nullptr;
  long long framesLeft_ = 0;
  double secondsLeft_ = 0;
  double withinLeft_ = 0;
  std::vector<std::string> pendingRelease_;  // keys tapped last frame
};
