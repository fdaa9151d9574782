/*
 * Turns script words into numbers, compares them with values from the game, and finds the
 * component or field a word names. The number parsers build on ScenarioNumber and answer with an
 * empty optional for bad input. The lookups go from a type name through the ComponentRegistry to
 * the scene, and report a failure through `error`. ReadScenarioField supplies values in the form
 * CompareScenarioValue takes.
 */
#include "app/ScenarioLookup.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Engine.h"

using namespace fb;

namespace {
// The same limit is spelled out in kScenarioSecondsUsage, so the two have to change together.
constexpr double kMaxWaitSeconds = 1e7;
}

std::optional<double> ScenarioNumber(const std::string& s) {
  // strtod skips leading blanks, so they are refused here. Below, the whole word must be consumed:
  // "12ab" stops after 2 of 4 characters and is refused, and "1e999" overflows to infinity and is
  // refused too.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ScenarioWholeNumber(const std::string& s, double lo, double hi) {
  auto v = ScenarioNumber(s);
  // The range is checked before the cast, which is undefined for values that do not fit; callers
  // must pass bounds within long long. "1e3" gives 1000, "2.5" nothing.
  if (!v || !(*v >= lo && *v <= hi) || std::floor(*v) != *v) return std::nullopt;
  return static_cast<long long>(*v);
}

std::optional<double> ScenarioSeconds(const std::string& s) {
  if (s.size() < 2 || s.back() != 's') return std::nullopt;
  auto v = ScenarioNumber(s.substr(0, s.size() - 1));
  if (!v || *v < 0 || *v > kMaxWaitSeconds) return std::nullopt;
  return v;
}

bool IsScenarioOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool CompareScenarioNumbers(double a, const std::string& op, double b) {
  // The tolerance is 1e-6 up to |b| = 1 and grows with |b| beyond that: for b = 2000000 it is 2.
  // The order operators are exact, so 0.9999995 is both == 1 and < 1.
  if (op == "==") return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
  if (op == "!=") return !CompareScenarioNumbers(a, "==", b);
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  // Anything but the five operators above lands here, so callers check the word with IsScenarioOp
  // first.
  return a >= b;
}

// A false result means "does not hold" only while `error` is empty. The function never clears
// `error`, so it must be empty on entry.
bool CompareScenarioValue(const ScriptValue& v, const std::string& op, const std::string& rhs,
                          std::string& error) {
  switch (v.kind) {
    case ScriptValue::Kind::Number: {
      auto n = ScenarioNumber(rhs);
      if (!n) {
        error = "'" + rhs + "' is not a number";
        return false;
      }
      return CompareScenarioNumbers(v.number, op, *n);
    }
    case ScriptValue::Kind::Bool:
      if (rhs != "true" && rhs != "false") {
        error = "compare with true or false";
        return false;
      }
      if (op == "==") return v.flag == (rhs == "true");
      if (op == "!=") return v.flag != (rhs == "true");
      error = "only == and != compare flags";
      return false;
    case ScriptValue::Kind::Text:
      if (op == "==") return v.text == rhs;
      if (op == "!=") return v.text != rhs;
      // Order operators need numbers on both sides, while == compares the characters: "1.0" >= "1"
      // holds, but "1.0" == "1" does not.
      if (auto a = ScenarioNumber(v.text), b = ScenarioNumber(rhs); a && b)
        return CompareScenarioNumbers(*a, op, *b);
      error = "only == and != compare texts";
      return false;
    case ScriptValue::Kind::None:
      if (op == "==") return rhs == "null";
      if (op == "!=") return rhs != "null";
      error = "the value is not set";
      return false;
  }
  return false;
}

std::string ScenarioTypeName(const std::string& target) {
  auto colon = target.rfind(':');
  return colon == std::string::npos ? target : target.substr(colon + 1);
}

Component* FindScenarioComponent(Engine& engine, const std::string& target, std::string& error) {
  std::string path, typeName = target;
  // The last colon splits, so a path may itself contain colons. Without a path, or with an empty
  // one, the whole scene is searched.
  if (auto colon = target.rfind(':'); colon != std::string::npos) {
    path = target.substr(0, colon);
    typeName = target.substr(colon + 1);
  }
  const TypeInfo* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) {
    error = "no component type '" + typeName + "'";
    return nullptr;
  }
  World& w = engine.world();
  if (!path.empty()) {
    GameObject* o = FindByPath(w, path);
    if (!o) {
      error = "no object '" + path + "'";
      return nullptr;
    }
    for (auto& c : o->components())
      if (t->isInstance(*c)) return c.get();
    error = "'" + path + "' has no " + typeName;
    return nullptr;
  }
  Component* fallback = nullptr;
  // Visits an object before its children and stops at the first active match. The first inactive
  // match is only remembered, so an active one later in the scene still wins.
  std::function<Component*(GameObject*)> walk = [&](GameObject* o) -> Component* {
    for (auto& c : o->components())
      if (t->isInstance(*c)) {
        if (o->activeInHierarchy()) return c.get();
        if (!fallback) fallback = c.get();
      }
    for (GameObject* ch : o->children())
      if (Component* c = walk(ch)) return c;
    return nullptr;
  };
  for (GameObject* r : SceneRoots(w))
    if (Component* c = walk(r)) return c;
  if (fallback) return fallback;
  error = "no " + typeName + " in the scene";
  return nullptr;
}

std::optional<ScriptValue> ReadScenarioField(Engine& engine, const std::string& target,
                                             std::string& error) {
  auto dot = target.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    error = "'" + target + "' is not COMPONENT.field";
    return std::nullopt;
  }
  std::string compSpec = target.substr(0, dot), field = target.substr(dot + 1);
  std::string typeName = ScenarioTypeName(compSpec);
  const TypeInfo* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) {
    error = "no component type '" + typeName + "'";
    return std::nullopt;
  }
  // A class-level field needs no instance, so it is read before any component is looked up, and a
  // path in the target is not checked.
  if (const ClassFieldInfo* cf = t->ClassField(field)) return cf->value();
  const FieldInfo* f = t->Field(field);
  if (!f) {
    error = "no field '" + typeName + "." + field + "'";
    return std::nullopt;
  }
  Component* c = FindScenarioComponent(engine, compSpec, error);
  if (!c) return std::nullopt;
  return f->value(*c);
}
