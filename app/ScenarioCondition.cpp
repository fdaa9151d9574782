/*
 * Turns the words of a condition into a kind with its operands, and tests that against the running
 * game as often as asked. Evaluate relies on an earlier Parse that returned "". It changes nothing
 * in the condition, so one object can be tried frame after frame.
 */
#include "app/ScenarioCondition.h"

#include <climits>

#include "app/ScenarioLookup.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/runtime/Engine.h"

std::string ScenarioCondition::Parse(const std::vector<std::string>& w) {
  if (w.empty()) return "missing condition";
  if (w[0] == "scene") {
    // The word count is checked first, so a bare "scene" never reads w[1].
    auto n = w.size() == 2 ? ScenarioWholeNumber(w[1], INT_MIN, INT_MAX) : std::nullopt;
    if (!n) return "scene takes a whole number";
    kind_ = Kind::Scene;
    scene_ = static_cast<int>(*n);
    return {};
  }
  if (w[0] == "active" || w[0] == "inactive") {
    if (w.size() != 2) return "active|inactive PATH";
    kind_ = w[0] == "active" ? Kind::Active : Kind::Inactive;
    subject_ = w[1];
    return {};
  }
  if (w.size() == 3 && IsScenarioOp(w[1])) {
    // The last dot separates the field, so dots in the path before it are kept.
    auto dot = w[0].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[0].size())
      return "'" + w[0] + "' is not COMPONENT.field";
    kind_ = Kind::Field;
    subject_ = w[0];
    op_ = w[1];
    value_ = w[2];
    return {};
  }
  return "unknown condition (scene N | active PATH | inactive PATH | COMPONENT.field OP VALUE)";
}

std::optional<bool> ScenarioCondition::Evaluate(fb::Engine& engine, std::string& seen) const {
  switch (kind_) {
    case Kind::Scene:
      seen = "scene is " + std::to_string(engine.activeScene());
      return engine.activeScene() == scene_;
    case Kind::Active:
    case Kind::Inactive: {
      fb::GameObject* o = FindByPath(engine.world(), subject_);
      bool active = o && o->activeInHierarchy();
      seen = o ? (active ? "it is active" : "it is inactive") : "no object '" + subject_ + "'";
      // A missing object is neither active nor inactive: both kinds give false, not an error, so a
      // wait can begin before the object exists.
      return kind_ == Kind::Active ? active : (o && !active);
    }
    case Kind::Field: {
      std::string err;
      auto v = ReadScenarioField(engine, subject_, err);
      if (!v) {
        seen = err;
        return std::nullopt;
      }
      // The result counts only while err stays empty; a comparison that cannot be made is reported
      // as unevaluable, not as false.
      bool ok = CompareScenarioValue(*v, op_, value_, err);
      if (!err.empty()) {
        seen = err;
        return std::nullopt;
      }
      seen = subject_ + " is " + v->ToString();
      return ok;
    }
  }
  return std::nullopt;
}
