/*
 * Defines the built-in commands of the scenario language. Each parser runs before the first frame,
 * checks the words of its line and either refuses them with a message or returns an action with
 * the checked values bound in. The action runs when the script reaches the line, works on the game
 * through the ScenarioContext, and returns "" or the reason the script stops. Objects and
 * components are therefore looked up inside the actions, since they may not exist while the script
 * is being read. Actions capture by value, so they do not depend on the line they were parsed
 * from.
 */
#include "app/ScenarioCommands.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ostream>

#include "app/AdCommand.h"
#include "app/ScenarioCondition.h"
#include "app/ScenarioExpectations.h"
#include "app/ScenarioLookup.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

using namespace fb;
using Words = std::vector<std::string>;

namespace {

const char* const kWaitUsage = "wait 2.5s | wait 30 frames | wait until CONDITION [within 20s]";
const char* const kPointerUsage = "pointer down|up|enter|exit PATH";
const char* const kCallUsage = "call COMPONENT.Operation [INT]";
const char* const kDumpUsage = "dump prefs|tree [PATH]|COMPONENT";
// Applies when a wait until names no limit of its own.
constexpr double kDefaultWithinSeconds = 60;

std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  return text;
}

// --- wait

ScenarioParse ParseWaitUntil(const Words& w) {
  const size_t n = w.size();
  size_t end = n;
  double within = kDefaultWithinSeconds;
  // Five words are the least that leave a condition between "until" and "within". In "wait until
  // active Menu within 20s" n is 6, so end becomes 4 and the condition is words 2 and 3, "active
  // Menu". With fewer words "within" stays in the condition and is refused below.
  if (n >= 5 && w[n - 2] == "within") {
    auto s = ScenarioSeconds(w[n - 1]);
    if (!s) return Refuse(std::string("within takes ") + kScenarioSecondsUsage);
    within = *s;
    end = n - 2;
  }
  // A bare "wait until" gives an empty list here, which Parse refuses as a missing condition.
  Words words(w.begin() + 2, w.begin() + long(end));
  // "within within 5s" would read as a path named "within" here and as a bad time when it ran.
  if (std::find(words.begin(), words.end(), "within") != words.end())
    return Refuse("within comes once, at the end (within 20s)");
  ScenarioCondition condition;
  if (std::string bad = condition.Parse(words); !bad.empty()) return Refuse(bad);
  // The condition is tried once at once. If it cannot be evaluated, the line fails with what was
  // seen; if it is merely false, the context takes over the waiting, limit included.
  return Act([condition, within](ScenarioContext& run) -> std::string {
    std::string seen;
    auto ok = condition.Evaluate(run.engine(), seen);
    if (!ok) return seen;
    if (!*ok) run.WaitUntil(condition, within);  // already so: no frame needed
    return {};
  });
}

ScenarioParse ParseWait(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  const size_t n = w.size();
  if (n >= 2 && w[1] == "until") return ParseWaitUntil(w);
  // The trailing s is what marks a time: "wait 2.5s" is read here, while "wait 2.5" falls through
  // to the usage message.
  if (n == 2 && !w[1].empty() && w[1].back() == 's') {
    auto s = ScenarioSeconds(w[1]);
    if (!s) return Refuse(std::string("wait takes ") + kScenarioSecondsUsage);
    return Act([s = *s](ScenarioContext& run) {
      run.WaitSeconds(s);
      return std::string();
    });
  }
  if (n == 3 && w[2] == "frames") {
    // Zero is accepted; fractions and negative counts are refused.
    auto frames = ScenarioWholeNumber(w[1], 0, 1e15);
    if (!frames) return Refuse("wait N frames takes a whole number");
    return Act([frames = *frames](ScenarioContext& run) {
      run.WaitFrames(frames);
      return std::string();
    });
  }
  return Refuse(kWaitUsage);
}

// --- the player's input

ScenarioParse ParseClick(const ScenarioLine& l, const ScenarioPrefKey&) {
  if (l.words.size() != 2) return Refuse("click PATH");
  // The checks go from the general to the particular, so the message names the first thing in the
  // way: no interface, no such object, no button, inactive, not interactable. Only then is the
  // click tried through the UI system, which can still turn it down, for example because another
  // button lies on top.
  return Act([path = l.words[1]](ScenarioContext& run) -> std::string {
    UiSystem* ui = run.engine().system<UiSystem>();
    if (!ui) return "this run has no interface";
    GameObject* o = FindByPath(run.engine().world(), path);
    if (!o) return "no object '" + path + "'";
    Button* b = o->GetComponent<Button>();
    if (!b) return "'" + path + "' is not a button";
    if (!o->activeInHierarchy()) return "the button is inactive";
    if (!b->interactable) return "the button is not interactable";
    if (!ui->Click(*b)) return "the button is covered by another button or outside its canvas";
    return {};
  });
}

ScenarioParse ParsePointer(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  if (w.size() != 3 || (w[1] != "down" && w[1] != "up" && w[1] != "enter" && w[1] != "exit"))
    return Refuse(kPointerUsage);
  // Unlike click, this does not ask for a button or an active object, only for one that has a
  // position on a canvas.
  return Act([what = w[1], path = w[2]](ScenarioContext& run) -> std::string {
    UiSystem* ui = run.engine().system<UiSystem>();
    if (!ui) return "this run has no interface";
    GameObject* o = FindByPath(run.engine().world(), path);
    if (!o) return "no object '" + path + "'";
    // Needed for "exit" too, although PointerLeave takes no position: an object that is not on a
    // canvas fails the line whichever action was asked for.
    auto pos = ui->PointerPositionOf(*o);
    if (!pos) return "'" + path + "' is not on a canvas";
    if (what == "down")
      ui->PointerDown(*pos);
    else if (what == "up")
      ui->PointerUp(*pos);
    else if (what == "enter")
      ui->PointerMove(*pos);
    else
      ui->PointerLeave();
    return {};
  });
}

// Serves press, release and tap, which differ only in the first word of the line.
ScenarioParse ParseKey(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  if (w.size() != 2) return Refuse(w[0] + " KEY");
  if (!InputState::IsKeyName(w[1])) return Refuse("no key named '" + w[1] + "'");
  return Act([verb = w[0], key = w[1]](ScenarioContext& run) {
    // Press and tap both put the key down. After a press it stays down until something releases
    // it, while a tap asks the context to let go after the next frame, so that one frame sees the
    // key held.
    run.engine().input().SetKey(key, verb != "release");
    if (verb == "tap") run.ReleaseAfterFrame(key);
    return std::string();
  });
}

ScenarioParse ParseAxis(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  if (w.size() != 3) return Refuse("axis NAME VALUE");
  if (!InputState::IsAxisName(w[1])) return Refuse("no axis named '" + w[1] + "'");
  auto v = ScenarioNumber(w[2]);
  if (!v || *v < -1 || *v > 1) return Refuse("an axis value is a number from -1 to 1");
  return Act([axis = w[1], v = static_cast<float>(*v)](ScenarioContext& run) {
    run.engine().input().SetAxisSource("script", axis, v);
    return std::string();
  });
}

ScenarioParse ParseAd(const ScenarioLine& l, const ScenarioPrefKey&) {
  if (std::string bad = CheckAdCommand(l.words); !bad.empty()) return Refuse(bad);
  // Uses the same words that CheckAdCommand accepted, and passes the string from RunAdCommand on
  // as the line's result.
  return Act([w = l.words](ScenarioContext& run) { return *RunAdCommand(run.engine(), w); });
}

// --- acting on the game directly

ScenarioParse ParseCall(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  const size_t n = w.size();
  if (n < 2 || n > 3) return Refuse(kCallUsage);
  // Splits at the last dot, so a path in front may contain dots itself: "Menu/v1.2:Shop.Open"
  // gives the target "Menu/v1.2:Shop" and the operation "Open". Both sides must be non-empty.
  auto dot = w[1].rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size()) return Refuse(kCallUsage);
  std::optional<int> arg;
  if (n == 3) {
    auto v = ScenarioWholeNumber(w[2], INT_MIN, INT_MAX);
    if (!v) return Refuse("the argument must be a whole number in 32-bit range");
    arg = static_cast<int>(*v);
  }
  // Whether the operation exists and takes an integer depends on the component found, so that is
  // settled when the line runs; parsing can only check the form and the number's range.
  return Act([target = w[1].substr(0, dot), name = w[1].substr(dot + 1),
              arg](ScenarioContext& run) -> std::string {
    std::string err;
    Component* c = FindScenarioComponent(run.engine(), target, err);
    if (!c) return err;
    const OperationInfo* op = c->type() ? c->type()->Operation(name) : nullptr;
    if (!op) return "no operation '" + name + "'";
    if (op->takesInt && !arg) return "this operation takes an integer";
    if (!op->takesInt && arg) return "this operation takes no argument";
    // The 0 is passed only to operations that take no argument, as a missing one was refused
    // above. Nothing is read back from the call, so the line succeeds once it has been made.
    Guard(run.engine().world(), c, op->name.c_str(), [&] { op->invoke(*c, arg.value_or(0)); });
    return {};
  });
}

ScenarioParse ParseSet(const ScenarioLine& l, const ScenarioPrefKey& prefKey) {
  const Words& w = l.words;
  if (w.size() != 4 || w[1] != "pref") return Refuse("set pref NAME VALUE");
  // Resolved while the script is read, so an unknown name is refused before the first frame. From
  // here on the store key is used, both for the preference and for the note in the recording.
  auto key = prefKey(w[2]);
  if (!key) return Refuse("no preference key named '" + w[2] + "'");
  auto v = ScenarioWholeNumber(w[3], INT_MIN, INT_MAX);
  if (!v) return Refuse("the value must be a whole number in 32-bit range");
  return Act([key = *key, v = static_cast<int>(*v)](ScenarioContext& run) {
    run.engine().prefs().SetInt(key, v);
    // Not input, but part of the session: a recording keeps it so the replay starts from the
    // same save.
    run.engine().input().Note({InputEvent::Kind::Pref, key, std::to_string(v)});
    return std::string();
  });
}

// --- the transcript

void DumpTree(Engine& engine, std::ostream& out, const std::string& path) {
  // A std::function rather than auto, because the lambda calls itself by name for the children.
  std::function<void(GameObject*, int)> print = [&](GameObject* o, int depth) {
    out << std::string(size_t(depth) * 2, ' ') << o->name()
        << (o->activeSelf() ? "" : " (inactive)");
    if (o->tag() != "Untagged") out << " [" << o->tag() << "]";
    std::string types;
    for (auto& c : o->components()) types += (types.empty() ? "" : ", ") + c->TypeName();
    if (!types.empty()) out << " {" << types << "}";
    out << "\n";
    for (GameObject* ch : o->children()) print(ch, depth + 1);
  };
  // A path prints that object's subtree, an empty path every root. An object that is not there is
  // noted in the transcript and does not stop the script; DumpComponent treats a failed lookup the
  // same way.
  if (!path.empty()) {
    if (GameObject* o = FindByPath(engine.world(), path))
      print(o, 0);
    else
      out << "no object '" << path << "'\n";
    return;
  }
  for (GameObject* r : SceneRoots(engine.world())) print(r, 0);
}

void DumpComponent(Engine& engine, std::ostream& out, const std::string& target) {
  std::string err;
  Component* c = FindScenarioComponent(engine, target, err);
  if (!c) {
    out << err << "\n";
    return;
  }
  out << c->TypeName() << " on " << c->gameObject().path() << ":\n";
  // Without type information there are no fields to list, so the heading stands alone.
  if (!c->type()) return;
  for (auto& f : c->type()->classFields)
    out << "  " << f.name << " (class) = " << f.value().ToString() << "\n";
  for (auto& f : c->type()->fields)
    out << "  " << f.name << " = " << f.value(*c).ToString() << "\n";
}

ScenarioParse ParseDump(const ScenarioLine& l, const ScenarioPrefKey&) {
  const Words& w = l.words;
  // Only tree takes a third word, its optional path.
  if (!(w.size() == 2 || (w.size() == 3 && w[1] == "tree"))) return Refuse(kDumpUsage);
  if (w[1] == "prefs")
    return Act([](ScenarioContext& run) {
      run.out() << "prefs:\n";
      for (auto& [k, v] : run.engine().prefs().Entries())
        run.out() << "  " << k << " = " << v << "\n";
      return std::string();
    });
  if (w[1] == "tree")
    return Act([path = w.size() > 2 ? w[2] : ""](ScenarioContext& run) {
      DumpTree(run.engine(), run.out(), path);
      return std::string();
    });
  // The object may come later; a type no build has is a typo.
  std::string type = ScenarioTypeName(w[1]);
  if (!ComponentRegistry::Instance().Find(type))
    return Refuse("no component type '" + type + "' (" + kDumpUsage + ")");
  return Act([target = w[1]](ScenarioContext& run) {
    DumpComponent(run.engine(), run.out(), target);
    return std::string();
  });
}

ScenarioParse ParseSay(const ScenarioLine& l, const ScenarioPrefKey&) {
  // Works on the line's raw text instead of its words, which keeps the spacing inside the message.
  // One pair of surrounding quotes is dropped; the length check stops a lone quote from counting
  // as both ends.
  std::string text = Trimmed(l.text.substr(l.text.find("say") + 3));
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return Act([text](ScenarioContext& run) {
    char stamp[32];
    // Pads the time to six characters so that messages line up: 3.5 prints as "[  3.50 s] ".
    std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", run.engine().clock().unscaledTime);
    run.out() << stamp << text << std::endl;  // live, for whoever watches the transcript
    return std::string();
  });
}

// --- the run itself

ScenarioParse NoArguments(const ScenarioLine& l, ScenarioAction action) {
  // Refuses extra words for the commands that stand alone, so that "quit now" is an error instead
  // of a plain quit.
  if (l.words.size() != 1) return Refuse(l.words[0] + " takes no arguments");
  return Act(std::move(action));
}

ScenarioParse ParseRestart(const ScenarioLine& l, const ScenarioPrefKey&) {
  return NoArguments(l, [](ScenarioContext& run) {
    run.Restart();
    return std::string();
  });
}

ScenarioParse ParseQuit(const ScenarioLine& l, const ScenarioPrefKey&) {
  return NoArguments(l, [](ScenarioContext& run) {
    run.Quit();
    return std::string();
  });
}

// Bad data is the content's fault, not the script's: the old scene plays on and the errors are in
// the transcript and the log, for `expect log` to check.
ScenarioParse ParseReload(const ScenarioLine& l, const ScenarioPrefKey&) {
  return NoArguments(l, [](ScenarioContext& run) {
    Engine& e = run.engine();
    if (e.ReloadScene())
      run.out() << "reloaded " << e.sceneFile() << std::endl;
    else
      for (const std::string& err : e.reloadErrors())
        run.out() << "reload failed: " << err << std::endl;
    return std::string();
  });
}

ScenarioParse ParseShot(const ScenarioLine&, const ScenarioPrefKey&) {
  return Refuse("shot FILE needs a window run (without --headless)");
}

}  // namespace

const std::vector<ScenarioCommand>& BuiltInScenarioCommands() {
  // Built on the first call and shared by later ones. The parser is chosen by name, but press,
  // release and tap share one that reads the name again from the line.
  static const std::vector<ScenarioCommand> commands = {
      {"wait", ParseWait},     {"click", ParseClick},     {"pointer", ParsePointer},
      {"press", ParseKey},     {"release", ParseKey},     {"tap", ParseKey},
      {"axis", ParseAxis},     {"call", ParseCall},       {"ad", ParseAd},
      {"set", ParseSet},       {"expect", ParseExpect},   {"dump", ParseDump},
      {"say", ParseSay},       {"restart", ParseRestart}, {"quit", ParseQuit},
      {"reload", ParseReload}, {"shot", ParseShot},
  };
  return commands;
}
