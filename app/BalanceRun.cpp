/*
 * Plays one level without a window for one kind of player and reduces the outcome to a single line
 * of text that can be read back. Play first drives the level's script through the menus, then
 * steps frames at a fixed rate until the level ends, its time allowance is used up or the engine
 * stops. The same step closure serves both phases, so the autopilot and the script runner see
 * every frame. Line and Parse are a pair: a field added to one has to be added to the other, and
 * to the count Parse checks.
 */
#include "app/BalanceRun.h"

#include <random>
#include <sstream>

#include "app/AutopilotDriver.h"
#include "app/GameSetup.h"
#include "app/ScenarioRunner.h"
#include "game/demo/SessionTally.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "game/side/BusRoute.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/ValueBar.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFps = 60;
// After the clock runs out the save-me offer ends a level; a level whose clock never runs
// (or that nothing ends) is cut off this long after the clock it opened with.
constexpr double kGrace = 60;
// In simulated seconds, so 900 means about 54000 frames at 60 frames per second, however long they
// take to compute.
constexpr double kNoClock = 900;

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    // Two random numbers in the name keep runs going on side by side out of each other's saves.
    path_ = fs::temp_directory_path() /
            ("floodbite-balance-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The error code overload is used because a destructor must not throw; a folder that cannot be
    // removed is left behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The random player: stick, bite and boost held as drawn, redrawn every 0.5 to 2 seconds.
class RandomHands {
 public:
  // The multiplier is odd, so two different seeds never give the same generator seed, even with
  // wraparound. Seed 0 gives 0x5EED.
  explicit RandomHands(uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 0x5EEDull) {}
  void Before(fb::Engine& engine, double dt) {
    // The wait starts at 0, so the first call draws at once. A wait of 0.5 then holds the input
    // for about 30 frames. The order of the draws below decides what a given seed plays.
    wait_ -= dt;
    if (wait_ > 0) return;
    std::uniform_real_distribution<float> stick(-1, 1);
    std::bernoulli_distribution press(0.5);
    wait_ = std::uniform_real_distribution<double>(0.5, 2.0)(rng_);
    engine.input().SetAxisSource("balance", "Horizontal", stick(rng_));
    engine.input().SetAxisSource("balance", "Vertical", stick(rng_));
    engine.input().SetKey("LeftControl", press(rng_));
    engine.input().SetKey("LeftShift", press(rng_));
  }

 private:
  std::mt19937_64 rng_;
  double wait_ = 0;
};

bool OnBusRoute(fb::World& world) {
  for (const char* root : {"MainModeContent/LoopLevels", "LoopLevels", "ChallengeLevels"})
    if (fb::GameObject* o = FindByPath(world, root);
        o && o->GetComponentInChildren<game::BusRoute>())
      return true;
  return false;
}

}  // namespace

// Flags print as 1 or 0, the form Parse compares with. An error takes the rest of the line, spaces
// included.
std::string BalanceResult::Line() const {
  std::ostringstream s;
  if (!error.empty()) {
    s << "balance-result error " << error;
    return s.str();
  }
  s << "balance-result end=" << end << " won=" << won << " bus=" << bus << " clock=" << clock
    << " left=" << left << " kills=" << kills << " damage=" << damage;
  return s.str();
}

// The first line starting with the mark decides the result; other output before it is skipped. For
// example "end=won won=1 bus=0 clock=90 left=31.5 kills=12 damage=40" fills seven fields and is
// accepted, while a line cut off after "left=31.5" has five and gives nothing.
std::optional<BalanceResult> BalanceResult::Parse(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  const std::string mark = "balance-result ";
  while (std::getline(lines, line)) {
    if (line.rfind(mark, 0) != 0) continue;
    BalanceResult r;
    std::string rest = line.substr(mark.size());
    if (rest.rfind("error ", 0) == 0) {
      r.error = rest.substr(6);
      return r;
    }
    std::istringstream words(rest);
    std::string w;
    int fields = 0;
    while (words >> w) {
      auto eq = w.find('=');
      if (eq == std::string::npos) return std::nullopt;
      std::string k = w.substr(0, eq), v = w.substr(eq + 1);
      try {
        if (k == "end")
          r.end = v;
        else if (k == "won")
          r.won = v == "1";
        else if (k == "bus")
          r.bus = v == "1";
        else if (k == "clock")
          r.clock = std::stod(v);
        else if (k == "left")
          r.left = std::stod(v);
        else if (k == "kills")
          r.kills = std::stoi(v);
        else if (k == "damage")
          r.damage = std::stoi(v);
        else
          continue;
      } catch (const std::exception&) {
        // std::stod and std::stoi throw on text that is no number or does not fit.
        return std::nullopt;
      }
      // Unknown keys skip this through the continue above, so they neither count nor fail the
      // line.
      ++fields;
    }
    if (fields == 7) return r;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<BalancePlayer> BalanceRun::PlayerNamed(const std::string& name) {
  for (BalancePlayer p : {BalancePlayer::Idle, BalancePlayer::Random, BalancePlayer::Autopilot})
    if (name == Name(p)) return p;
  return std::nullopt;
}

const char* BalanceRun::Name(BalancePlayer p) {
  switch (p) {
    case BalancePlayer::Idle:
      return "idle";
    case BalancePlayer::Random:
      return "random";
    case BalancePlayer::Autopilot:
      return "autopilot";
  }
  return "?";
}

BalanceResult BalanceRun::Play() {
  BalanceResult r;
  // Declared before the engine so that it is destroyed after it: the folder outlives whatever the
  // engine still holds in it.
  TempFolder save;
  RunOptions o;
  o.contentDir = contentDir_;
  o.saveDir = save.path();
  o.fps = kFps;
  o.seed = seed_;
  auto engine = CreateGame(o);
  std::ostringstream quiet;
  ScenarioRunner runner(*engine, quiet, PrefKeyOfMember);
  AutopilotDriver pilot(quiet);
  pilot.Install(runner);
  std::string script = case_.Script();
  // Added behind the level's own commands, so the menu clicks come first.
  if (player_ == BalancePlayer::Autopilot) script += "autopilot on\n";
  if (std::string err = runner.Load(script, "balance:" + case_.key); !err.empty()) {
    r.error = err;
    return r;
  }
  if (!OpenFirstScene(*engine, "")) {
    r.error = "no first scene";
    return r;
  }
  const double dt = 1.0 / kFps;
  // Returns false when a scene failed to load or the game finished; the runner is not advanced
  // after a failed load.
  auto step = [&] {
    pilot.BeforeFrame(*engine);
    engine->Frame(dt);
    pilot.AfterFrame();
    if (SceneLoadFailed(*engine)) return false;
    runner.Advance();
    return !engine->finished();
  };

  // The way to the level, as clicks on the menu.
  runner.Advance();
  while (!runner.done() && !runner.failed())
    if (!step()) {
      r.error = "the game stopped on the way to the level";
      return r;
    }
  if (runner.failed()) {
    r.error = runner.failure();
    return r;
  }

  game::Timer* timer = game::Timer::instance.Get();
  r.clock = timer ? timer->timer : 0;
  r.bus = OnBusRoute(engine->world());
  // A level opening with 90 on the clock gets 150 simulated seconds; one with no timer, or a timer
  // at 0, gets kNoClock.
  const double limit = r.clock > 0 ? r.clock + kGrace : kNoClock;
  RandomHands hands(seed_);
  game::SessionTally tally;
  int health = -1;
  // Stands unless a branch in the loop replaces it, so it also covers an engine that stops in
  // mid-level.
  r.end = "timeout";
  for (double t = 0; t < limit; t += dt) {
    if (player_ == BalancePlayer::Random) hands.Before(*engine, dt);
    if (!step()) break;
    tally.Observe();
    game::UIManager* ui = game::UIManager::instance.Get();
    if (ui && ui->PlayerHealth) {
      int now = ui->PlayerHealth->currentValue;
      // Only drops are added: 100, 80, 90, 70 gives 20 + 20 = 40. The starting -1 keeps the first
      // reading from counting as a drop.
      if (health >= 0 && now < health) r.damage += health - now;
      health = now;
    }
    if (ui && game::UIManager::isLevelend) {
      fb::GameObject* won = ui->completePanel.Get();
      r.won = won && won->activeSelf();
      r.end = r.won ? "won" : "clock";
      break;
    }
    if (ui && ui->issaveme) {
      r.end = "clock";
      break;
    }
  }
  // Looked up again because the timer seen at the start may be gone by now; without one, left
  // stays 0. This has to come before Shutdown.
  if ((timer = game::Timer::instance.Get())) r.left = timer->timer;
  r.kills = tally.kills;
  engine->Shutdown();
  return r;
}
