/*
 * Turns JSON text into a controller whose transitions and conditions refer to states and
 * parameters by index instead of by name. Load reads a file and passes its text to Parse, which
 * parses the JSON and runs the builder over the resulting tree. Helpers check one value each and
 * throw on a bad one; Parse catches that and returns it as an error string with a null controller,
 * so a half-built controller never gets out. Parameters and states must be read before
 * transitions, because names are resolved against the lists filled so far.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ParseJson.h"

namespace fb {

namespace {

using nlohmann::json;

// Carries a failure from any depth of the parser up to Parse, which joins the two parts after the
// source name. The element is a path into the JSON, such as "states[0].clip.length".
struct ParseError {
  std::string element;
  std::string message;
};

// Being noreturn, it lets callers use a value straight after its check, with no else branch.
[[noreturn]] void Fail(const std::string& element, const std::string& message) {
  throw ParseError{element, message};
}

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Checks only that no key outside the list is present. Missing keys are left to the code that
// reads them, since some are optional.
void CheckObject(const json& j, const std::string& at, std::initializer_list<const char*> keys) {
  if (!j.is_object()) Fail(at, "expected an object");
  for (const auto& item : j.items()) {
    const std::string& key = item.key();  // clang 14 lambdas cannot capture bindings
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) ==
        keys.end()) {
      Fail(at, "unknown key " + Quote(key));
    }
  }
}

// The pointer refers into j, so it is valid only while the parsed tree lives. Null means the key
// is absent; a key with an explicit JSON null is found and then fails the type check of its
// reader.
const json* Find(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A missing key is reported at the parent element, while a wrong type or an empty string is
// reported at the key itself.
std::string String(const json& j, const char* key, const std::string& at) {
  const json* v = Find(j, key);
  if (!v) Fail(at, std::string("missing \"") + key + "\"");
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    Fail(at + "." + key, "expected a non-empty string");
  }
  return v->get<std::string>();
}

// Accepts integer literals too, so a length may be written as 1 or 1.0.
double Number(const json& v, const std::string& at) {
  if (!v.is_number()) Fail(at, "expected a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(at, "number out of range");
  return d;
}

// Literals such as 2.0 are refused, because the JSON library stores them as floating point.
int Integer(const json& v, const std::string& at) {
  if (!v.is_number_integer()) Fail(at, "expected an integer");
  // Large unsigned values need their own check. Read as a signed 64-bit number,
  // 18446744073709551615 would turn into -1 and pass the range test below.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      Fail(at, "integer out of range");
    }
    return static_cast<int>(v.get<std::uint64_t>());
  }
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
    Fail(at, "integer out of range");
  }
  return static_cast<int>(i);
}

bool Bool(const json& v, const std::string& at) {
  if (!v.is_boolean()) Fail(at, "expected true or false");
  return v.get<bool>();
}

// Returns a reference in every case, so an absent optional array needs an object that outlives the
// call: the static empty one. Callers can then loop without a null test.
const json& Array(const json& j, const char* key, const std::string& at, bool required) {
  static const json kEmpty = json::array();
  const json* v = Find(j, key);
  if (!v) {
    if (required) Fail(at, std::string("missing \"") + key + "\"");
    return kEmpty;
  }
  if (!v->is_array()) Fail(at + "." + key, "expected an array");
  return *v;
}

}  // namespace

// Builds a controller from parsed JSON, throwing ParseError at the first bad element.
class AnimatorControllerParser {
 public:
  static AnimatorController Build(const json& root, std::string name) {
    AnimatorController c;
    c.name_ = std::move(name);
    CheckObject(root, "file",
                {"rootMotion", "parameters", "defaultState", "states", "transitions"});
    if (const json* rm = Find(root, "rootMotion")) c.rootMotion_ = Bool(*rm, "rootMotion");

    const json& params = Array(root, "parameters", "file", false);
    for (std::size_t i = 0; i < params.size(); ++i) {
      c.parameters_.push_back(ParseParameter(params[i], "parameters[" + std::to_string(i) + "]"));
      // The lookup returns the first match, so a new entry that does not find itself is a
      // duplicate. If entries 0 and 2 share a name, the search at i = 2 gives 0 and the parse
      // fails.
      if (c.FindParameter(c.parameters_.back().name) != static_cast<int>(i)) {
        Fail("parameters[" + std::to_string(i) + "]",
             "duplicate parameter " + Quote(c.parameters_.back().name));
      }
    }

    const json& states = Array(root, "states", "file", true);
    if (states.empty()) Fail("states", "needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = "states[" + std::to_string(i) + "]";
      c.states_.push_back(ParseState(states[i], at));
      const std::string& stateName = c.states_.back().name;
      // StateRef turns "any" in a transition's source into kAnyState before it looks at state
      // names, so a state of that name could never be addressed as a source.
      if (stateName == "any") Fail(at + ".name", "\"any\" is reserved for any-state transitions");
      if (c.FindState(stateName) != static_cast<int>(i)) {
        Fail(at, "duplicate state " + Quote(stateName));
      }
    }

    const std::string def = String(root, "defaultState", "file");
    // Needs the complete state list, so the default may name any state, whatever its position in
    // the array.
    c.defaultState_ = c.FindState(def);
    if (c.defaultState_ < 0) Fail("defaultState", "unknown state " + Quote(def));

    const json& transitions = Array(root, "transitions", "file", false);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      c.transitions_.push_back(
          ParseTransition(c, transitions[i], "transitions[" + std::to_string(i) + "]"));
    }
    return c;
  }

 private:
  static AnimParameter ParseParameter(const json& j, const std::string& at) {
    CheckObject(j, at, {"name", "type", "default"});
    AnimParameter p;
    p.name = String(j, "name", at);
    const std::string type = String(j, "type", at);
    // The default is read according to the declared type: 2.5 on an int parameter fails at
    // "parameters[0].default". Without one, the initial value from AnimParameter stays.
    const json* def = Find(j, "default");
    const std::string defAt = at + ".default";
    if (type == "trigger" || type == "bool") {
      p.type = type == "trigger" ? AnimParameterType::Trigger : AnimParameterType::Bool;
      if (def) p.defaultBool = Bool(*def, defAt);
    } else if (type == "int") {
      p.type = AnimParameterType::Int;
      if (def) p.defaultInt = Integer(*def, defAt);
    } else if (type == "float") {
      p.type = AnimParameterType::Float;
      if (def) p.defaultFloat = static_cast<float>(Number(*def, defAt));
    } else {
      Fail(at + ".type",
           "unknown parameter type " + Quote(type) + " (expected trigger, bool, int or float)");
    }
    return p;
  }

  // The clip is defined inside its state, not shared by name, and its length must be read before
  // the events because their times are checked against it.
  static AnimState ParseState(const json& j, const std::string& at) {
    CheckObject(j, at, {"name", "clip"});
    AnimState s;
    s.name = String(j, "name", at);
    const json* clip = Find(j, "clip");
    const std::string clipAt = at + ".clip";
    if (!clip) Fail(at, "state " + Quote(s.name) + " has no clip");
    CheckObject(*clip, clipAt, {"name", "length", "loop", "events"});
    s.clip.name = String(*clip, "name", clipAt);
    const json* length = Find(*clip, "length");
    if (!length) Fail(clipAt, "missing clip length");
    s.clip.length = Number(*length, clipAt + ".length");
    // Shorter than a millisecond is no clip, and would make a looping one's passes uncountable.
    if (!(s.clip.length >= 1e-3))
      Fail(clipAt + ".length", "clip length must be positive (at least 0.001 s)");
    if (const json* loop = Find(*clip, "loop")) s.clip.loop = Bool(*loop, clipAt + ".loop");

    const json& events = Array(*clip, "events", clipAt, false);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string evAt = clipAt + ".events[" + std::to_string(i) + "]";
      CheckObject(events[i], evAt, {"time", "function"});
      AnimEvent e;
      const json* time = Find(events[i], "time");
      if (!time) Fail(evAt, "missing \"time\"");
      e.time = Number(*time, evAt + ".time");
      // Both ends are allowed: in a clip of length 1.0, events at 0 and at 1.0 pass and one at 1.2
      // fails.
      if (e.time < 0.0 || e.time > s.clip.length) {
        Fail(evAt + ".time",
             "event time outside the clip (0 to " + std::to_string(s.clip.length) + " s)");
      }
      e.function = String(events[i], "function", evAt);
      s.clip.events.push_back(std::move(e));
    }
    // Files may list events in any order. Times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5, and the stable
    // sort keeps the two at 0.5 in their written order.
    std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return s;
  }

  // Resolves a state name to its index in c, which must already hold all states. With Swim first
  // and Bite second, "Bite" gives 1. The name "any" is special only when allowAny is set.
  static int StateRef(const AnimatorController& c, const json& j, const char* key,
                      const std::string& at, bool allowAny) {
    const std::string name = String(j, key, at);
    if (allowAny && name == "any") return AnimatorController::kAnyState;
    const int index = c.FindState(name);
    if (index < 0) Fail(at + "." + key, "unknown state " + Quote(name));
    return index;
  }

  static AnimTransition ParseTransition(const AnimatorController& c, const json& j,
                                        const std::string& at) {
    CheckObject(j, at, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    AnimTransition t;
    t.from = StateRef(c, j, "from", at, true);
    // The target must be one concrete state, so "any" is looked up here like an ordinary name and
    // fails as unknown.
    t.to = StateRef(c, j, "to", at, false);
    if (const json* exit = Find(j, "exitTime")) {
      // There is no upper limit, so a value above 1, such as 2.5, is accepted.
      t.exitTime = Number(*exit, at + ".exitTime");
      if (*t.exitTime < 0.0) Fail(at + ".exitTime", "exit time must not be negative");
    }
    if (const json* self = Find(j, "canTransitionToSelf")) {
      t.canTransitionToSelf = Bool(*self, at + ".canTransitionToSelf");
    }
    const json& conditions = Array(j, "conditions", at, false);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      t.conditions.push_back(
          ParseCondition(c, conditions[i], at + ".conditions[" + std::to_string(i) + "]"));
    }
    if (t.conditions.empty() && !t.exitTime) {
      Fail(at, "needs a condition or an exit time (it would fire on every frame)");
    }
    return t;
  }

  // The parameter's type, not the JSON, decides which ops are valid and whether a value is
  // required or forbidden. The parameter must therefore be resolved first.
  static AnimCondition ParseCondition(const AnimatorController& c, const json& j,
                                      const std::string& at) {
    CheckObject(j, at, {"parameter", "op", "value"});
    AnimCondition cond;
    const std::string name = String(j, "parameter", at);
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(at + ".parameter", "unknown parameter " + Quote(name));
    const AnimParameterType type = c.parameters_[static_cast<std::size_t>(cond.parameter)].type;
    const json* opJson = Find(j, "op");
    const json* value = Find(j, "value");
    std::string op;
    if (opJson) {
      if (!opJson->is_string()) Fail(at + ".op", "expected a string");
      op = opJson->get<std::string>();
    }
    // Always ends in Fail, so nothing after a call to it runs, although the lambda itself returns
    // void.
    auto badOp = [&] {
      Fail(at + ".op", "op " + Quote(op) + " does not apply to " +
                           std::string(AnimParameterTypeName(type)) + " parameter " + Quote(name));
    };

    switch (type) {
      case AnimParameterType::Trigger:
        // An absent op leaves the string empty, which a trigger accepts as "set". The other types
        // need an op to be given.
        if (!op.empty() && op != "set") badOp();
        cond.op = AnimConditionOp::Set;
        break;
      case AnimParameterType::Bool:
        if (op == "true") {
          cond.op = AnimConditionOp::True;
        } else if (op == "false") {
          cond.op = AnimConditionOp::False;
        } else {
          if (op.empty()) Fail(at, "bool condition needs \"op\": \"true\" or \"false\"");
          badOp();
        }
        break;
      case AnimParameterType::Int:
      case AnimParameterType::Float:
        if (op == "greater") {
          cond.op = AnimConditionOp::Greater;
        } else if (op == "less") {
          cond.op = AnimConditionOp::Less;
        } else if (op == "equals") {
          cond.op = AnimConditionOp::Equals;
        } else if (op == "notEquals") {
          cond.op = AnimConditionOp::NotEquals;
        } else {
          if (op.empty()) Fail(at, "missing \"op\" (greater, less, equals or notEquals)");
          badOp();
        }
        if (!value) Fail(at, "missing \"value\"");
        // The threshold goes into the field matching the type, so an int parameter compared with
        // 2.5 is an error and is not rounded.
        if (type == AnimParameterType::Int) {
          cond.intThreshold = Integer(*value, at + ".value");
        } else {
          cond.floatThreshold = static_cast<float>(Number(*value, at + ".value"));
        }
        // Numeric conditions leave here, past the check below that refuses a value.
        return cond;
    }
    // Reached only by triggers and bools, whose op already says everything. A stray value is an
    // error, like an unknown key.
    if (value)
      Fail(at + ".value",
           "a " + std::string(AnimParameterTypeName(type)) + " condition takes no value");
    return cond;
  }
};

// A linear search that returns the first match. The duplicate check in Build relies on that, and
// conditions store the resulting index.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Binary mode passes the bytes to the parser unchanged. The path also serves as the source name in
// errors and gives the controller its name.
AnimatorController::LoadResult AnimatorController::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path + ": cannot open file"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {nullptr, path + ": read error"};
  return Parse(text.str(), path);
}

AnimatorController::LoadResult AnimatorController::Parse(const std::string& text,
                                                         const std::string& source) {
  std::string error;
  std::optional<json> root = ParseJson(text, error);
  if (!root) return {nullptr, source + ": invalid JSON: " + error};
  try {
    // The name is the file stem, so "anim/shark.json" gives "shark". The result is shared as
    // const, which keeps it unchanged for every user.
    auto controller = std::make_shared<AnimatorController>(
        AnimatorControllerParser::Build(*root, std::filesystem::path(source).stem().string()));
    return {std::move(controller), {}};
  } catch (const ParseError& e) {
    return {nullptr, source + ": " + e.element + ": " + e.message};
  }
}

const char* AnimParameterTypeName(AnimParameterType t) {
  switch (t) {
    case AnimParameterType::Trigger:
      return "trigger";
    case AnimParameterType::Bool:
      return "bool";
    case AnimParameterType::Int:
      return "int";
    case AnimParameterType::Float:
      return "float";
  }
  // Reached only if t holds a value outside the enumeration, since the switch covers each named
  // one.
  return "?";
}

}  // namespace fb
