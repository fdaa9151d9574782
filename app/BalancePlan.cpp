/*
 * Finds out which levels the content offers and describes how to reach them. Discover runs the
 * game on a throwaway save until the menu is up, reads the button names there and turns them into
 * keys; FromKey turns a key into a case, both for Discover and for a child that has nothing but
 * the key. Script then writes the clicks that lead from a fresh start to that case. Keys, group
 * names and menu paths therefore have to agree with each other.
 */
#include "app/BalancePlan.h"

#include <charconv>
#include <random>
#include <sstream>

#include "app/GameSetup.h"
#include "app/ScenarioRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModePanel = "Menu/Canvas/ModePanel";
constexpr const char* kLevels = "Menu/Canvas/LevelsPanel/Levels";
constexpr const char* kChallenges = "Menu/Canvas/LevelsPanel/Challenges";
// Every purchasable type bought: the shop's price table has ten entries.
constexpr int kAllTypesBought = 10;

// "Level12" with prefix "Level" gives 12.
std::optional<int> Numbered(const std::string& name, const std::string& prefix) {
  // A name that is the bare prefix has no number and is refused.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return std::nullopt;
  int n = 0;
  const char* b = name.data() + prefix.size();
  const char* e = name.data() + name.size();
  auto [end, ec] = std::from_chars(b, e, n);
  // The number must reach the end of the name, so "Level12b" is refused, as is a value too large
  // for int. from_chars accepts a minus sign, hence the test for negatives.
  if (ec != std::errc() || end != e || n < 0) return std::nullopt;
  return n;
}

std::vector<std::string> Split(const std::string& key) {
  std::vector<std::string> parts;
  std::istringstream s(key);
  std::string p;
  while (std::getline(s, p, ':')) parts.push_back(p);
  return parts;
}

std::string LabelOf(fb::GameObject& button) {
  for (fb::GameObject* c : button.children())
    if (c->name() == "Label")
      if (auto* t = c->GetComponent<fb::Text>()) return t->text;
  // Falls back on the object's name when there is no Label child with text.
  return button.name();
}

bool IsButton(fb::GameObject* o) {
  return o && o->GetComponent<fb::Button>();
}

}  // namespace

std::string BalanceCase::Script() const {
  std::ostringstream s;
  auto parts = Split(key);
  s << "set pref Privacy 1\n"
    << "set pref Key_Level_TypeOverAll " << kAllTypesBought << "\n";
  // The level panel opens one button less than this: the chosen level and those before it.
  if (type >= 0) s << "set pref Key_Levels_Max[" << type << "] " << level + 1 << "\n";
  // The clicks below need the menu's objects, so the script waits for the scene first.
  s << "wait until scene 1 within 15s\n"
    << "click Menu/Canvas/MainPanel/MissionTypes\n";
  const std::string& kind = parts.empty() ? key : parts[0];
  if (kind == "loop") {
    s << "click " << kModePanel << "/Types/Type" << type << "\n"
      << "click " << kLevels << "/Level" << level << "\n"
      << "wait 1 frames\n";
  } else if (kind == "endless") {
    s << "click " << kModePanel << "/Endless\nwait 1 frames\n";
  } else {
    // What is neither challenge nor city is taken as a free start. This relies on FromKey
    // admitting known kinds alone; an unknown key without a second part would make at(1) throw.
    if (kind == "challenge")
      s << "click " << kModePanel << "/Types/Type0\nclick " << kChallenges << "/Challenge"
        << parts.at(1) << "\n";
    else if (kind == "city")
      s << "click " << kModePanel << "/CityRun\n";
    else
      s << "click " << kModePanel << "/FreeMode/Start" << parts.at(1) << "\n";
    // City, challenge and free starts wait for scene 2; the loop and endless scripts have no such
    // wait.
    s << "wait until scene 2 within 15s\nwait 1 frames\n";
  }
  return s.str();
}

std::optional<BalanceCase> BalancePlan::FromKey(const std::string& key) {
  auto parts = Split(key);
  if (parts.empty()) return std::nullopt;
  BalanceCase c;
  c.key = key;
  const std::string& kind = parts[0];
  if (kind == "loop" && parts.size() == 3) {
    // A throwaway prefix lets Numbered check the bare field: "5" becomes "l5" and gives 5, while
    // an empty field leaves just the prefix and is refused.
    auto t = Numbered("t" + parts[1], "t"), l = Numbered("l" + parts[2], "l");
    if (!t || !l) return std::nullopt;
    c.type = *t;
    c.level = *l;
    // The report looks loop rows up by "Loop " and the number, so this wording must change
    // together with it.
    c.group = "Loop " + parts[2];
    // The hundreds keep the kinds apart in the table: loop 5 sorts at 105, challenge 2 at 202.
    c.order = 100 + *l;
  } else if (kind == "city" && parts.size() == 1) {
    c.group = "City Run";
    c.order = 100;
  } else if (kind == "challenge" && parts.size() == 2) {
    auto n = Numbered("c" + parts[1], "c");
    if (!n) return std::nullopt;
    c.group = "Challenge " + parts[1];
    c.order = 200 + *n;
  } else if (kind == "endless" && parts.size() == 1) {
    c.group = "Endless";
    c.order = 300;
  } else if (kind == "free" && parts.size() == 2 && !parts[1].empty() &&
             parts[1].find_first_of(" \t\r\n/") == std::string::npos) {
    // The name becomes part of a click path in Script, where a slash would change the path and a
    // line break would start another command.
    c.group = "Free " + parts[1];
    c.order = 400;
  } else {
    return std::nullopt;
  }
  return c;
}

std::optional<BalancePlan> BalancePlan::Discover(const fs::path& contentDir) {
  std::random_device rd;
  fs::path save = fs::temp_directory_path() /
                  ("floodbite-balance-plan-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(save);
  // Removes the save on every way out. Being declared before the engine, it is destroyed after it,
  // when the engine no longer needs the directory.
  struct Cleanup {
    fs::path p;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(p, ec);
    }
  } cleanup{save};

  RunOptions o;
  o.contentDir = contentDir;
  o.saveDir = save;
  o.seed = 1;
  auto engine = CreateGame(o);
  std::ostringstream quiet;
  ScenarioRunner runner(*engine, quiet, PrefKeyOfMember);
  if (!runner.Load("set pref Privacy 1\nwait until scene 1 within 15s\n", "balance:menu").empty() ||
      !OpenFirstScene(*engine, ""))
    return std::nullopt;
  // Advanced once before the first frame, so that commands ahead of the wait need not lag behind
  // the game.
  runner.Advance();
  while (!runner.done() && !runner.failed() && !engine->finished()) {
    engine->Frame(1.0 / 60);
    if (SceneLoadFailed(*engine)) return std::nullopt;
    runner.Advance();
  }
  if (runner.failed() || engine->finished()) return std::nullopt;

  fb::World& world = engine->world();
  // A missing path gives an empty list, so content without that panel simply adds no cases.
  auto childrenOf = [&](const std::string& path) {
    fb::GameObject* o = FindByPath(world, path);
    std::vector<fb::GameObject*> buttons;
    if (o)
      for (fb::GameObject* c : o->children())
        if (c->GetComponent<fb::Button>()) buttons.push_back(c);
    return buttons;
  };
  BalancePlan plan;
  std::vector<int> levels;
  for (fb::GameObject* b : childrenOf(kLevels))
    if (auto n = Numbered(b->name(), "Level")) levels.push_back(*n);
  for (fb::GameObject* t : childrenOf(std::string(kModePanel) + "/Types")) {
    auto type = Numbered(t->name(), "Type");
    if (!type) continue;
    // The levels come from one shared panel, so 3 types and 5 levels make 15 cases. FromKey cannot
    // fail here, as both numbers were already parsed as non-negative.
    for (int l : levels) {
      auto c = FromKey("loop:" + std::to_string(*type) + ":" + std::to_string(l));
      // The label is known from the menu alone; a case made from its key has an empty typeName.
      c->typeName = LabelOf(*t);
      plan.cases.push_back(*c);
    }
  }
  if (IsButton(FindByPath(world, std::string(kModePanel) + "/CityRun")))
    plan.cases.push_back(*FromKey("city"));
  for (fb::GameObject* b : childrenOf(kChallenges))
    if (auto n = Numbered(b->name(), "Challenge"))
      plan.cases.push_back(*FromKey("challenge:" + std::to_string(*n)));
  if (IsButton(FindByPath(world, std::string(kModePanel) + "/Endless")))
    plan.cases.push_back(*FromKey("endless"));
  int free = 0;
  for (fb::GameObject* b : childrenOf(std::string(kModePanel) + "/FreeMode"))
    if (b->name().rfind("Start", 0) == 0 && b->name().size() > 5)
      if (auto c = FromKey("free:" + b->name().substr(5))) {
        // Free starts get 400, 401 and so on, which keeps the menu's order instead of sorting by
        // name.
        c->order += free++;
        plan.cases.push_back(*c);
      }
  // The plan holds strings and numbers but no pointers into the world, so it outlives the engine.
  engine->Shutdown();
  return plan;
}
