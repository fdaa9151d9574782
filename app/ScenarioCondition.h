#pragma once
#include <optional>
#include <string>
#include <vector>

namespace fb {
class Engine;
}

// What `wait until` waits for and `expect` checks: "scene N", "active PATH", "inactive PATH" or
// "[PATH:]COMPONENT.field OP VALUE".
class ScenarioCondition {
 public:
  // Reads the condition's words; "" or what is wrong with them.
  std::string Parse(const std::vector<std::string>& words);
  // Whether it holds now, with `seen` saying what was found; nothing (with `seen` as the error)
  // when it cannot be evaluated.
  std::optional<bool> Evaluate(fb::Engine& engine, std::string& seen) const;

 private:
  enum class Kind { Scene, Active, Inactive, Field };
  Kind kind_ = Kind::Scene;
  int scene_ = 0;
  std::string subject_;  // the path or the field
  std::string op_;
  std::string value_;
};
