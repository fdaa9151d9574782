#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fb {
class Engine;
}
class ScenarioCondition;

struct ScenarioLine {
  int number;
  std::string text;  // without its comment
  std::vector<std::string> words;
};

// What a command's action reaches when its line runs: the game, the transcript, and the run's
// pace (waits, keys released after the next frame, quitting and starting again).
class ScenarioContext {
 public:
  virtual fb::Engine& engine() = 0;
  virtual std::ostream& out() = 0;
  virtual void WaitFrames(long long frames) = 0;
  virtual void WaitSeconds(double seconds) = 0;
  // Until the condition holds; an unevaluable condition fails the line when it is seen, and the
  // wait fails when `withinSeconds` run out first.
  virtual void WaitUntil(const ScenarioCondition& condition, double withinSeconds) = 0;
  virtual void ReleaseAfterFrame(const std::string& key) = 0;
  virtual void Quit() = 0;
  virtual void Restart() = 0;
  virtual ~ScenarioContext() = default;
};

// Carries a line out; "" when it did, else why the script stops there.
using ScenarioAction = std::function<std::string(ScenarioContext&)>;

// A line as read before the first frame: its action, or what is wrong with it.
struct ScenarioParse {
  std::string error;
  ScenarioAction action;
};

// Preference-key member names ("Key_Levels[2]") and plain keys to store keys; nothing for none.
using ScenarioPrefKey = std::function<std::optional<std::string>(const std::string& name)>;

// One command of the scenario language. Its parser reads the line's words, refuses what is wrong
// without touching the game (the whole script is checked before the first frame), and binds what
// it read into the action that runs when the line is reached.
struct ScenarioCommand {
  std::string name;
  std::function<ScenarioParse(const ScenarioLine& line, const ScenarioPrefKey& prefKey)> parse;
};

inline ScenarioParse Refuse(std::string why) {
  return {std::move(why), {}};
}
inline ScenarioParse Act(ScenarioAction action) {
  return {{}, std::move(action)};
}
