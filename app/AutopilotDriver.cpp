/*
 * Turns the pilot's wishes into axis values and presses on the HUD's boost button, and offers two
 * script commands through the runner. The autopilot command merely flips a flag; BeforeFrame reads
 * it and either steers or, once after being switched off, lets everything go. The flags for
 * released input and held boost carry over between frames, so a change of state is sent once.
 */
#include "app/AutopilotDriver.h"

#include <ostream>

#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr const char* kSource = "autopilot";
constexpr const char* kBoostButton = "LevelSystems/Canvas/Controls/Boost";

void SetAxes(fb::Engine& engine, float horizontal, float vertical) {
  engine.input().SetAxisSource(kSource, "Horizontal", horizontal);
  engine.input().SetAxisSource(kSource, "Vertical", vertical);
}

}  // namespace

// The handlers capture this, so the driver must stay alive and in place while the runner can call
// them.
void AutopilotDriver::Install(ScenarioRunner& runner) {
  runner.AddExtension({{"autopilot"},
                       [](const std::vector<std::string>& w) {
                         return w.size() == 2 && (w[1] == "on" || w[1] == "off")
                                    ? std::string()
                                    : std::string("autopilot on|off");
                       },
                       [this](const std::vector<std::string>& w) {
                         on_ = w[1] == "on";
                         return std::string();
                       }});
  runner.AddExtension({{"summary"},
                       [](const std::vector<std::string>& w) {
                         return w.size() == 1 ? std::string()
                                              : std::string("summary takes no arguments");
                       },
                       [this](const std::vector<std::string>&) {
                         out_ << "summary: " << tally_.Summary() << "\n";
                         return std::string();
                       }});
}

void AutopilotDriver::BeforeFrame(fb::Engine& engine) {
  if (on_) {
    Steer(engine);
    released_ = false;
  } else if (!released_) {
    // Zeroed a single time after switching off; from then on the driver writes no axes.
    SetAxes(engine, 0, 0);
    HoldBoost(engine, false);
    released_ = true;
  }
}

void AutopilotDriver::Restarted() {
  tally_.Rebase();
  // The on flag is left alone, so an autopilot that was on goes on steering in the new run.
  released_ = true;  // the new run's input starts untouched
  boosting_ = false;
}

bool AutopilotDriver::Steer(fb::Engine& engine) {
  auto axes = pilot_.Steer();
  SetAxes(engine, axes ? axes->horizontal : 0, axes ? axes->vertical : 0);
  HoldBoost(engine, axes && axes->boost);
  return axes.has_value();
}

// Pressed and let go on the HUD like a finger would, so that a recording replays it.
void AutopilotDriver::HoldBoost(fb::Engine& engine, bool down) {
  // Boost held over many frames sends one press, and one release at its end.
  if (down == boosting_) return;
  fb::UiSystem* ui = engine.system<fb::UiSystem>();
  if (!ui) return;
  if (down) {
    // Levels opened from the menu's level list play inside the menu scene's main-mode content.
    fb::GameObject* button = FindByPath(engine.world(), kBoostButton);
    if (!button)
      button = FindByPath(engine.world(), std::string("MainModeContent/") + kBoostButton);
    auto at = button && button->activeInHierarchy() ? ui->PointerPositionOf(*button) : std::nullopt;
    // With the button absent or hidden, boosting_ stays false, so the press is tried again on the
    // next frame that wants boost.
    if (!at) return;
    boostAt_ = *at;
    ui->PointerDown(boostAt_);
  } else {
    // Let go at the stored point of the press, which needs no button lookup and works even if the
    // button has since gone.
    ui->PointerUp(boostAt_);
  }
  boosting_ = down;
}
