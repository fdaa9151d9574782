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

// Drives the headless game from a scenario script, one command a line, as a player would.
class ScenarioRunner {
 public:
  // What the game layer adds: preference-key member names ("Key_Levels[2]") to store keys.
  using PrefResolver = std::function<std::optional<std::string>(const std::string& name)>;
  // Commands of layers the runner does not know (pointer, advertising, screenshots). Returns
  // nullopt when the command is not theirs, else an error text ("" for success).
  using Extension = std::function<std::optional<std::string>(const std::vector<std::string>& words,
                                                             const std::string& line)>;

  ScenarioRunner(fb::Engine& engine, std::ostream& out, PrefResolver prefs);
  void AddExtension(Extension e) { extensions_.push_back(std::move(e)); }

  // Returns an error naming the line when a line cannot be parsed.
  std::string Load(const std::string& text, const std::string& file);

  // Runs commands until one needs frames to pass (or the script ends / fails). Called before
  // the first frame and after every frame.
  void Advance();
  bool done() const { return next_ >= lines_.size() && !waiting_; }
  bool failed() const { return failed_; }
  bool quitRequested() const { return quit_; }
  // `restart`: the script asks for a fresh run on the same save folder (as quitting and starting
  // the game again would); the driver makes it and rebinds.
  bool restartRequested() const { return restart_; }
  // The game quit: a pending wait ends; true when the script goes on with `restart`.
  bool ContinueAfterQuit();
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
  bool CheckWait();
  bool Fail(const Line& l, const std::string& what);
  std::optional<bool> Condition(const std::vector<std::string>& words, size_t from,
                                std::string& seen);
  // Field lookups: "[PATH:]Type.field" (instance or class-level).
  std::optional<fb::ScriptValue> ReadField(const std::string& target, std::string& error);
  fb::Component* FindComponent(const std::string& target, std::string& error);
  std::optional<std::string> PrefKey(const std::string& name);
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
