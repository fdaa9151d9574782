#pragma once
#include <iosfwd>

#include "app/ScenarioRunner.h"
#include "game/demo/Autopilot.h"
#include "game/demo/SessionTally.h"
#include "platform/math/Vec2.h"

namespace fb {
class Engine;
}

// The autopilot for scenario scripts: `autopilot on|off` steers the shark through the axes as a
// player's stick would, every frame until turned off; `summary` prints what the run came to.
class AutopilotDriver {
 public:
  explicit AutopilotDriver(std::ostream& out) : out_(out) {}
  void Install(ScenarioRunner& runner);

  void BeforeFrame(fb::Engine& engine);
  void AfterFrame() { tally_.Observe(); }
  // A fresh run on the same save: what it finds in the wallet is where the count goes on from.
  void Restarted();

  // Sets this frame's axes; false when there is nothing to steer for (the axes are then let go).
  bool Steer(fb::Engine& engine);

 private:
  void HoldBoost(fb::Engine& engine, bool down);

  std::ostream& out_;
  game::Autopilot pilot_;
  game::SessionTally tally_;
  bool on_ = false;
  bool released_ = true;
  bool boosting_ = false;
  fb::Vec2 boostAt_;
};
