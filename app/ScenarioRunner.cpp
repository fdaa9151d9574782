#include "app/ScenarioRunner.h"

#include "app/AdCommand.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

using namespace fb;

namespace {

std::vector<std::string> Split(const std::string& text, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::string w;
    if (text[i] == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unterminated quote";
        return {};
      }
      w = text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) w += text[i++];
    }
    words.push_back(w);
  }
  return words;
}

// A finite number; nothing for text, NaN and infinities.
std::optional<double> Number(const std::string& s) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr double kMaxWaitSeconds = 1e7;

// A whole number in [lo, hi]; nothing for fractions, NaN, infinities and values outside.
std::optional<long long> WholeNumber(const std::string& s, double lo, double hi) {
  auto v = Number(s);
  if (!v || !(*v >= lo && *v <= hi) || std::floor(*v) != *v) return std::nullopt;
  return static_cast<long long>(*v);
}

// "2.5s" -> 2.5; nothing for negative or absurdly long times.
std::optional<double> Seconds(const std::string& s) {
  if (s.size() < 2 || s.back() != 's') return std::nullopt;
  auto v = Number(s.substr(0, s.size() - 1));
  if (!v || *v < 0 || *v > kMaxWaitSeconds) return std::nullopt;
  return v;
}

const char* const kWaitUsage = "wait 2.5s | wait 30 frames | wait until CONDITION [within 20s]";
const char* const kSecondsUsage = "a number of seconds from 0 to 10000000, like 20s";
const char* const kPointerUsage = "pointer down|up|enter|exit PATH";
const char* const kCallUsage = "call COMPONENT.Operation [INT]";
const char* const kPositionUsage = "expect position PATH near X Y Z [within E]";

// Text a script may hold: no byte-order mark, no NUL or other control bytes.
std::string CheckBytes(const std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    return "1: starts with a byte-order mark; save it as plain UTF-8";
  int line = 1;
  for (unsigned char c : text) {
    if (c == '\n')
      ++line;
    else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
      return std::to_string(line) + ": binary content (byte " + std::to_string(c) + ")";
  }
  return {};
}

bool IsOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool CompareNumbers(double a, const std::string& op, double b) {
  if (op == "==") return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
  if (op == "!=") return !CompareNumbers(a, "==", b);
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, PrefResolver prefs)
    : engine_(&engine), out_(out), prefs_(std::move(prefs)) {}

std::string ScenarioRunner::LoadFile(const std::string& path) {
  std::error_code ec;
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  if (std::filesystem::is_directory(path, ec))
    return "cannot read script " + path + ": it is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read script " + path;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return "cannot read script " + path;
  return Load(ss.str(), path);
}

std::string ScenarioRunner::Load(const std::string& text, const std::string& file) {
  file_ = file;
  if (std::string bad = CheckBytes(text); !bad.empty()) return file + ":" + bad;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string t = raw;
    if (auto hash = t.find('#'); hash != std::string::npos) {
      // '#' starts a comment unless it is inside quotes.
      bool quoted = false;
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '"') quoted = !quoted;
        if (t[i] == '#' && !quoted) {
          t = t.substr(0, i);
          break;
        }
      }
    }
    std::string err;
    auto words = Split(t, err);
    if (!err.empty()) return file + ":" + std::to_string(number) + ": " + err;
    if (words.empty()) continue;
    if (std::string bad = Check(words); !bad.empty()) {
      Line l{number, t, words};
      Fail(l, bad);
      failed_ = false;
      return failure_;
    }
    lines_.push_back({number, t, words});
  }
  return {};
}

const ScenarioRunner::Extension* ScenarioRunner::FindExtension(const std::string& command) const {
  for (auto& e : extensions_)
    for (auto& c : e.commands)
      if (c == command) return &e;
  return nullptr;
}

std::string ScenarioRunner::CheckCondition(const std::vector<std::string>& w, size_t i) const {
  if (i >= w.size()) return "missing condition";
  if (w[i] == "scene") {
    if (w.size() != i + 2 || !WholeNumber(w[i + 1], INT_MIN, INT_MAX))
      return "scene takes a whole number";
    return {};
  }
  if (w[i] == "active" || w[i] == "inactive")
    return w.size() == i + 2 ? "" : "active|inactive PATH";
  if (w.size() == i + 3 && IsOp(w[i + 1])) {
    auto dot = w[i].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[i].size())
      return "'" + w[i] + "' is not COMPONENT.field";
    return {};
  }
  return "unknown condition (scene N | active PATH | inactive PATH | COMPONENT.field OP VALUE)";
}

std::string ScenarioRunner::Check(const std::vector<std::string>& w) const {
  const std::string& cmd = w[0];
  const size_t n = w.size();
  if (const Extension* e = FindExtension(cmd)) return e->check ? e->check(w) : "";
  if (cmd == "wait") {
    if (n >= 2 && w[1] == "until") {
      size_t end = n;
      if (n >= 5 && w[n - 2] == "within") {
        if (!Seconds(w[n - 1])) return "within takes " + std::string(kSecondsUsage);
        end = n - 2;
      }
      return CheckCondition(std::vector<std::string>(w.begin(), w.begin() + long(end)), 2);
    }
    if (n == 2 && !w[1].empty() && w[1].back() == 's')
      return Seconds(w[1]) ? "" : "wait takes " + std::string(kSecondsUsage);
    if (n == 3 && w[2] == "frames")
      return WholeNumber(w[1], 0, 1e15) ? "" : "wait N frames takes a whole number";
    return kWaitUsage;
  }
  if (cmd == "click") return n == 2 ? "" : "click PATH";
  if (cmd == "pointer") {
    if (n != 3 || (w[1] != "down" && w[1] != "up" && w[1] != "enter" && w[1] != "exit"))
      return kPointerUsage;
    return {};
  }
  if (cmd == "press" || cmd == "release" || cmd == "tap") {
    if (n != 2) return cmd + " KEY";
    if (!InputState::IsKeyName(w[1])) return "no key named '" + w[1] + "'";
    return {};
  }
  if (cmd == "axis") {
    if (n != 3) return "axis NAME VALUE";
    if (!InputState::IsAxisName(w[1])) return "no axis named '" + w[1] + "'";
    auto v = Number(w[2]);
    if (!v || *v < -1 || *v > 1) return "an axis value is a number from -1 to 1";
    return {};
  }
  if (cmd == "call") {
    if (n < 2 || n > 3) return kCallUsage;
    auto dot = w[1].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size()) return kCallUsage;
    if (n == 3 && !WholeNumber(w[2], INT_MIN, INT_MAX))
      return "the argument must be a whole number in 32-bit range";
    return {};
  }
  if (cmd == "ad") return CheckAdCommand(w);
  if (cmd == "set") {
    if (n != 4 || w[1] != "pref") return "set pref NAME VALUE";
    if (!PrefKey(w[2])) return "no preference key named '" + w[2] + "'";
    if (!WholeNumber(w[3], INT_MIN, INT_MAX))
      return "the value must be a whole number in 32-bit range";
    return {};
  }
  if (cmd == "expect") {
    if (n < 2) return "missing arguments";
    const std::string& what = w[1];
    if (what == "pref") {
      if (n != 5 || !IsOp(w[3])) return "expect pref NAME OP VALUE";
      if (!PrefKey(w[2])) return "no preference key named '" + w[2] + "'";
      if (w[4] == "absent" || w[4] == "null")
        return w[3] == "==" || w[3] == "!=" ? "" : "only == and != compare with absent";
      return Number(w[4]) ? "" : "'" + w[4] + "' is not a number";
    }
    if (what == "active" || what == "inactive" || what == "scene") return CheckCondition(w, 1);
    if (what == "text") return n == 5 && IsOp(w[3]) ? "" : "expect text PATH OP VALUE";
    if (what == "log") return n == 3 ? "" : "expect log TEXT";
    if (what == "count") {
      if (n != 5 || !IsOp(w[3]) || !WholeNumber(w[4], 0, 1e15)) return "expect count TAG OP N";
      return {};
    }
    if (what == "position") {
      if ((n != 7 && n != 9) || w[3] != "near") return kPositionUsage;
      for (size_t i = 4; i < 7; ++i)
        if (!Number(w[i])) return "X Y Z must be numbers";
      if (n == 9 && (w[7] != "within" || !Number(w[8]) || *Number(w[8]) < 0))
        return "within takes a distance, a number from 0";
      return {};
    }
    if (n == 4 && IsOp(w[2])) return CheckCondition(w, 1);
    return "unknown expectation";
  }
  if (cmd == "dump")
    return n == 2 || (n == 3 && w[1] == "tree") ? "" : "dump prefs|tree [PATH]|COMPONENT";
  if (cmd == "say") return {};
  if (cmd == "restart" || cmd == "quit" || cmd == "reload")
    return n == 1 ? "" : cmd + " takes no arguments";
  if (cmd == "shot") return "shot FILE needs a window run (without --headless)";
  return "unknown command '" + cmd + "'";
}

bool ScenarioRunner::Fail(const Line& l, const std::string& what) {
  failed_ = true;
  std::string text = l.text;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  failure_ = file_ + ":" + std::to_string(l.number) + ": " + text + ": " + what;
  return false;
}

void ScenarioRunner::Advance() {
  if (failed_ || quit_ || restart_) return;
  for (auto& k : pendingRelease_) engine_->input().SetKey(k, false);
  pendingRelease_.clear();
  if (waiting_ && !CheckWait()) return;
  while (!failed_ && !quit_ && !restart_ && next_ < lines_.size() && !waiting_) {
    const Line& l = lines_[next_++];
    if (!Run(l)) return;
  }
  if (!quit_) return;
  // As after the game quits: expectations look at the state at the quit; nothing else runs.
  while (!failed_ && next_ < lines_.size() && lines_[next_].words[0] == "expect")
    if (!Run(lines_[next_++])) return;
  if (!failed_ && next_ < lines_.size())
    Fail(lines_[next_], "the script quit before this line ran");
}

bool ScenarioRunner::ContinueAfterQuit() {
  if (failed_) return false;
  if (waiting_ && waitKind_ == WaitKind::Until) {
    std::string seen;
    auto ok = Condition(waitLine_->words, 2, seen);
    if (!ok || !*ok) {
      Fail(*waitLine_, "the game quit first (" + seen + ")");
      return false;
    }
  }
  waiting_ = false;
  waitKind_ = WaitKind::None;
  while (next_ < lines_.size() && lines_[next_].words[0] == "expect")
    if (!Run(lines_[next_++])) return false;
  if (next_ >= lines_.size()) return false;
  if (lines_[next_].words[0] != "restart") {
    Fail(lines_[next_], "the game quit before this line ran");
    return false;
  }
  ++next_;
  restart_ = true;
  return true;
}

void ScenarioRunner::Stopped(const std::string& why) {
  if (failed_ || done() || quit_) return;
  const Line& l = waiting_ ? *waitLine_ : lines_[next_];
  Fail(l, "the run ended " + why + " before this line " + (waiting_ ? "finished" : "ran"));
}

void ScenarioRunner::WaitFrames(long long frames) {
  waitKind_ = WaitKind::Frames;
  framesLeft_ = frames;
  waiting_ = frames > 0;
}

bool ScenarioRunner::CheckWait() {
  double dt = engine_->clock().unscaledDeltaTime;
  switch (waitKind_) {
    case WaitKind::Frames:
      if (--framesLeft_ > 0) return false;
      break;
    case WaitKind::Seconds:
      secondsLeft_ -= dt;
      if (secondsLeft_ > 1e-9) return false;
      break;
    case WaitKind::Until: {
      std::string seen;
      auto ok = Condition(waitLine_->words, 2, seen);
      if (!ok) {
        Fail(*waitLine_, seen);
        waiting_ = false;
        return false;
      }
      if (!*ok) {
        withinLeft_ -= dt;
        if (withinLeft_ <= 1e-9) {
          Fail(*waitLine_, "still not so when the wait ran out (" + seen + ")");
          waiting_ = false;
        }
        return false;
      }
      break;
    }
    case WaitKind::None:
      break;
  }
  waiting_ = false;
  waitKind_ = WaitKind::None;
  return true;
}

std::optional<std::string> ScenarioRunner::PrefKey(const std::string& name) const {
  if (prefs_)
    if (auto k = prefs_(name)) return k;
  if (name.rfind("Key_", 0) == 0) return std::nullopt;  // looks like a member but is none
  return name;
}

Component* ScenarioRunner::FindComponent(const std::string& target, std::string& error) {
  std::string path, typeName = target;
  if (auto colon = target.rfind(':'); colon != std::string::npos) {
    path = target.substr(0, colon);
    typeName = target.substr(colon + 1);
  }
  const TypeInfo* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) {
    error = "no component type '" + typeName + "'";
    return nullptr;
  }
  World& w = engine_->world();
  if (!path.empty()) {
    GameObject* o = w.FindByPath(path);
    if (!o) {
      error = "no object '" + path + "'";
      return nullptr;
    }
    for (auto& c : o->components())
      if (t->isInstance(*c)) return c.get();
    error = "'" + path + "' has no " + typeName;
    return nullptr;
  }
  // First active component of the type, in hierarchy order; an inactive one as a last resort.
  Component* fallback = nullptr;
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
  for (GameObject* r : w.roots())
    if (Component* c = walk(r)) return c;
  if (fallback) return fallback;
  error = "no " + typeName + " in the scene";
  return nullptr;
}

std::optional<ScriptValue> ScenarioRunner::ReadField(const std::string& target,
                                                     std::string& error) {
  auto dot = target.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    error = "'" + target + "' is not COMPONENT.field";
    return std::nullopt;
  }
  std::string compSpec = target.substr(0, dot), field = target.substr(dot + 1);
  std::string typeName =
      compSpec.substr(compSpec.rfind(':') == std::string::npos ? 0 : compSpec.rfind(':') + 1);
  const TypeInfo* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) {
    error = "no component type '" + typeName + "'";
    return std::nullopt;
  }
  if (const ClassFieldInfo* cf = t->ClassField(field)) return cf->value();
  const FieldInfo* f = t->Field(field);
  if (!f) {
    error = "no field '" + typeName + "." + field + "'";
    return std::nullopt;
  }
  Component* c = FindComponent(compSpec, error);
  if (!c) return std::nullopt;
  return f->value(*c);
}

bool ScenarioRunner::Compare(const ScriptValue& v, const std::string& op, const std::string& rhs,
                             std::string& error) {
  switch (v.kind) {
    case ScriptValue::Kind::Number: {
      auto n = Number(rhs);
      if (!n) {
        error = "'" + rhs + "' is not a number";
        return false;
      }
      return CompareNumbers(v.number, op, *n);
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
      if (auto a = Number(v.text), b = Number(rhs); a && b) return CompareNumbers(*a, op, *b);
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

// Returns nullopt (with `seen` as the error) when the condition cannot be evaluated.
std::optional<bool> ScenarioRunner::Condition(const std::vector<std::string>& w, size_t i,
                                              std::string& seen) {
  if (i >= w.size()) {
    seen = "missing condition";
    return std::nullopt;
  }
  if (w[i] == "scene" && i + 1 < w.size()) {
    auto n = WholeNumber(w[i + 1], INT_MIN, INT_MAX);
    if (!n) {
      seen = "scene takes a whole number";
      return std::nullopt;
    }
    seen = "scene is " + std::to_string(engine_->activeScene());
    return engine_->activeScene() == static_cast<int>(*n);
  }
  if ((w[i] == "active" || w[i] == "inactive") && i + 1 < w.size()) {
    GameObject* o = engine_->world().FindByPath(w[i + 1]);
    bool active = o && o->activeInHierarchy();
    seen = o ? (active ? "it is active" : "it is inactive") : "no object '" + w[i + 1] + "'";
    return w[i] == "active" ? active : (o && !active);
  }
  if (i + 2 < w.size() && IsOp(w[i + 1])) {
    std::string err;
    auto v = ReadField(w[i], err);
    if (!v) {
      seen = err;
      return std::nullopt;
    }
    bool ok = Compare(*v, w[i + 1], w[i + 2], err);
    if (!err.empty()) {
      seen = err;
      return std::nullopt;
    }
    seen = w[i] + " is " + v->ToString();
    return ok;
  }
  seen = "unknown condition";
  return std::nullopt;
}

bool ScenarioRunner::Run(const Line& l) {
  const auto& w = l.words;
  const std::string& cmd = w[0];
  auto need = [&](size_t n) {
    if (w.size() < n) return Fail(l, "missing arguments");
    return true;
  };

  if (const Extension* ext = FindExtension(cmd)) {
    waitLine_ = &l;
    std::string r = ext->run(w);
    if (!r.empty()) return Fail(l, r);
    return true;
  }

  if (cmd == "wait") {
    if (!need(2)) return false;
    waitLine_ = &l;
    if (w[1] == "until") {
      waitKind_ = WaitKind::Until;
      withinLeft_ = 60;
      for (size_t i = 2; i + 1 < w.size(); ++i)
        if (w[i] == "within") {
          auto s = Seconds(w[i + 1]);
          if (!s) return Fail(l, std::string("within takes ") + kSecondsUsage);
          withinLeft_ = *s;
        }
      std::string seen;
      auto ok = Condition(w, 2, seen);
      if (!ok) return Fail(l, seen);
      if (*ok) return true;  // already so: no frame needed
      waiting_ = true;
      return true;
    }
    if (!w[1].empty() && w[1].back() == 's' && w.size() == 2) {
      auto s = Seconds(w[1]);
      if (!s) return Fail(l, std::string("wait takes ") + kSecondsUsage);
      waitKind_ = WaitKind::Seconds;
      secondsLeft_ = *s;
      waiting_ = *s > 0;
      return true;
    }
    if (w.size() >= 3 && w[2] == "frames") {
      auto n = WholeNumber(w[1], 0, 1e15);
      if (!n) return Fail(l, "wait N frames takes a whole number");
      waitKind_ = WaitKind::Frames;
      framesLeft_ = *n;
      waiting_ = framesLeft_ > 0;
      return true;
    }
    return Fail(l, kWaitUsage);
  }

  if (cmd == "set" && w.size() >= 4 && w[1] == "pref") {
    auto key = PrefKey(w[2]);
    auto v = WholeNumber(w[3], INT_MIN, INT_MAX);
    if (!key) return Fail(l, "no preference key named '" + w[2] + "'");
    if (!v) return Fail(l, "the value must be a whole number in 32-bit range");
    engine_->prefs().SetInt(*key, static_cast<int>(*v));
    // Not input, but part of the session: a recording keeps it so the replay starts from the same save.
    engine_->input().Note({fb::InputEvent::Kind::Pref, *key, std::to_string(*v)});
    return true;
  }

  if (cmd == "call") {
    if (!need(2)) return false;
    auto dot = w[1].rfind('.');
    if (dot == std::string::npos) return Fail(l, "call COMPONENT.Operation [INT]");
    std::string err;
    Component* c = FindComponent(w[1].substr(0, dot), err);
    if (!c) return Fail(l, err);
    const OperationInfo* op = c->type() ? c->type()->Operation(w[1].substr(dot + 1)) : nullptr;
    if (!op) return Fail(l, "no operation '" + w[1].substr(dot + 1) + "'");
    int arg = 0;
    if (op->takesInt) {
      auto n = w.size() < 3 ? std::nullopt : WholeNumber(w[2], INT_MIN, INT_MAX);
      if (!n) return Fail(l, "this operation takes an integer");
      arg = static_cast<int>(*n);
    } else if (w.size() > 2) {
      return Fail(l, "this operation takes no argument");
    }
    engine_->world().Guard(c, op->name.c_str(), [&] { op->invoke(*c, arg); });
    return true;
  }

  if (cmd == "click" || cmd == "pointer") {
    UiSystem* ui = engine_->system<UiSystem>();
    if (!ui) return Fail(l, "this run has no interface");
    const std::string& path =
        cmd == "click" ? (w.size() > 1 ? w[1] : "") : (w.size() > 2 ? w[2] : "");
    if (path.empty())
      return Fail(l, cmd == "click" ? "click PATH" : "pointer down|up|enter|exit PATH");
    GameObject* o = engine_->world().FindByPath(path);
    if (!o) return Fail(l, "no object '" + path + "'");
    if (cmd == "click") {
      Button* b = o->GetComponent<Button>();
      if (!b) return Fail(l, "'" + path + "' is not a button");
      if (!o->activeInHierarchy()) return Fail(l, "the button is inactive");
      if (!b->interactable) return Fail(l, "the button is not interactable");
      if (!ui->Click(*b))
        return Fail(l, "the button is covered by another button or outside its canvas");
      return true;
    }
    auto pos = ui->PointerPositionOf(*o);
    if (!pos) return Fail(l, "'" + path + "' is not on a canvas");
    const std::string& what = w[1];
    if (what == "down")
      ui->PointerDown(*pos);
    else if (what == "up")
      ui->PointerUp(*pos);
    else if (what == "enter")
      ui->PointerMove(*pos);
    else if (what == "exit")
      ui->PointerLeave();
    else
      return Fail(l, "pointer down|up|enter|exit PATH");
    return true;
  }

  if (cmd == "ad") {
    std::optional<std::string> r = RunAdCommand(*engine_, w);
    if (!r->empty()) return Fail(l, *r);
    return true;
  }

  if (cmd == "press" || cmd == "release" || cmd == "tap") {
    if (!need(2)) return false;
    engine_->input().SetKey(w[1], cmd != "release");
    if (cmd == "tap") pendingRelease_.push_back(w[1]);
    return true;
  }

  if (cmd == "axis") {
    if (!need(3)) return false;
    auto v = Number(w[2]);
    if (!v) return Fail(l, "axis NAME VALUE");
    engine_->input().SetAxisSource("script", w[1], static_cast<float>(*v));
    return true;
  }

  if (cmd == "expect") {
    if (!need(2)) return false;
    const std::string& what = w[1];
    if (what == "pref") {
      if (!need(5)) return false;
      auto key = PrefKey(w[2]);
      if (!key) return Fail(l, "no preference key named '" + w[2] + "'");
      std::string err;
      bool present = engine_->prefs().HasKey(*key);
      if (w[4] == "absent" || w[4] == "null") {
        bool ok = w[3] == "==" ? !present : present;
        if (!ok)
          return Fail(l, present ? "it is " + std::to_string(engine_->prefs().GetInt(*key))
                                 : "it is absent");
        return true;
      }
      ScriptValue v = ScriptValue::Number(engine_->prefs().GetInt(*key));
      bool ok = Compare(v, w[3], w[4], err);
      if (!err.empty()) return Fail(l, err);
      if (!ok) return Fail(l, present ? "it is " + v.ToString() : "it is absent (reads 0)");
      return true;
    }
    if (what == "active" || what == "inactive" || what == "scene") {
      std::string seen;
      auto ok = Condition(w, 1, seen);
      if (!ok) return Fail(l, seen);
      if (!*ok) return Fail(l, seen);
      return true;
    }
    if (what == "text") {
      if (!need(5)) return false;
      GameObject* o = engine_->world().FindByPath(w[2]);
      if (!o) return Fail(l, "no object '" + w[2] + "'");
      for (auto& c : o->components()) {
        ScriptValue v = c->Value();
        if (v.kind != ScriptValue::Kind::Text) continue;
        std::string err;
        bool ok = Compare(v, w[3], w[4], err);
        if (!err.empty()) return Fail(l, err);
        if (!ok) return Fail(l, "the text is \"" + v.text + "\"");
        return true;
      }
      return Fail(l, "'" + w[2] + "' has no text");
    }
    if (what == "log") {
      if (!need(3)) return false;
      if (!engine_->log().Contains(w[2])) return Fail(l, "no log line contains \"" + w[2] + "\"");
      return true;
    }
    if (what == "count") {
      if (!need(5)) return false;
      auto n = Number(w[4]);
      if (!n || !IsOp(w[3])) return Fail(l, "expect count TAG OP N");
      size_t count = GameObject::FindGameObjectsWithTag(w[2]).size();
      if (!CompareNumbers(double(count), w[3], *n))
        return Fail(l, "there are " + std::to_string(count));
      return true;
    }
    if (what == "position") {
      if (!need(7) || w[3] != "near") return Fail(l, "expect position PATH near X Y Z [within E]");
      GameObject* o = engine_->world().FindByPath(w[2]);
      if (!o) return Fail(l, "no object '" + w[2] + "'");
      auto x = Number(w[4]), y = Number(w[5]), z = Number(w[6]);
      if (!x || !y || !z) return Fail(l, "X Y Z must be numbers");
      double tol = 0.01;
      if (w.size() >= 9 && w[7] == "within") {
        auto t = Number(w[8]);
        if (!t) return Fail(l, "within takes a number");
        tol = *t;
      }
      Vec3 p = o->transform().position();
      double d = Vec3::Distance(p, Vec3{float(*x), float(*y), float(*z)});
      if (d > tol)
        return Fail(
            l, "it is at " + FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z));
      return true;
    }
    // expect FIELD OP VALUE
    if (w.size() >= 4 && IsOp(w[2])) {
      std::string seen;
      auto ok = Condition(w, 1, seen);
      if (!ok) return Fail(l, seen);
      if (!*ok) return Fail(l, seen);
      return true;
    }
    return Fail(l, "unknown expectation");
  }

  if (cmd == "dump") {
    if (!need(2)) return false;
    if (w[1] == "prefs") {
      out_ << "prefs:\n";
      for (auto& [k, v] : engine_->prefs().Entries()) out_ << "  " << k << " = " << v << "\n";
      return true;
    }
    if (w[1] == "tree") {
      DumpTree(w.size() > 2 ? w[2] : "");
      return true;
    }
    DumpComponent(w[1]);
    return true;
  }

  if (cmd == "say") {
    std::string text = l.text.substr(l.text.find("say") + 3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
      text.erase(0, 1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
      text = text.substr(1, text.size() - 2);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine_->clock().unscaledTime);
    out_ << stamp << text << std::endl;  // live, for whoever watches the transcript
    return true;
  }

  if (cmd == "restart") {
    restart_ = true;
    return true;
  }

  if (cmd == "quit") {
    quit_ = true;
    return true;
  }

  // Bad data is the content's fault, not the script's: the old scene plays on and the errors
  // are in the transcript and the log, for `expect log` to check.
  if (cmd == "reload") {
    if (engine_->ReloadScene())
      out_ << "reloaded " << engine_->sceneFile() << std::endl;
    else
      for (const std::string& e : engine_->reloadErrors()) out_ << "reload failed: " << e << std::endl;
    return true;
  }

  return Fail(l, "unknown command '" + cmd + "'");
}

void ScenarioRunner::DumpTree(const std::string& path) {
  std::function<void(GameObject*, int)> print = [&](GameObject* o, int depth) {
    out_ << std::string(size_t(depth) * 2, ' ') << o->name()
         << (o->activeSelf() ? "" : " (inactive)");
    if (o->tag() != "Untagged") out_ << " [" << o->tag() << "]";
    std::string types;
    for (auto& c : o->components()) types += (types.empty() ? "" : ", ") + c->TypeName();
    if (!types.empty()) out_ << " {" << types << "}";
    out_ << "\n";
    for (GameObject* ch : o->children()) print(ch, depth + 1);
  };
  if (!path.empty()) {
    if (GameObject* o = engine_->world().FindByPath(path))
      print(o, 0);
    else
      out_ << "no object '" << path << "'\n";
    return;
  }
  for (GameObject* r : engine_->world().roots()) print(r, 0);
}

void ScenarioRunner::DumpComponent(const std::string& target) {
  std::string err;
  Component* c = FindComponent(target, err);
  if (!c) {
    out_ << err << "\n";
    return;
  }
  out_ << c->TypeName() << " on " << c->gameObject().path() << ":\n";
  if (!c->type()) return;
  for (auto& f : c->type()->classFields)
    out_ << "  " << f.name << " (class) = " << f.value().ToString() << "\n";
  for (auto& f : c->type()->fields)
    out_ << "  " << f.name << " = " << f.value(*c).ToString() << "\n";
}
