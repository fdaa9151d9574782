#include "app/AutopilotDriver.h"

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"

namespace {

constexpr const char* kSource = "autopilot";

void SetAxes(fb::Engine& engine, float horizontal, float vertical) {
  engine.input().SetAxisSource(kSource, "Horizontal", horizontal);
  engine.input().SetAxisSource(kSource, "Vertical", vertical);
}

}  // namespace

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
    SetAxes(engine, 0, 0);
    released_ = true;
  }
}

void AutopilotDriver::Restarted() {
  tally_.Rebase();
  released_ = true;  // the new run's input starts untouched
}

bool AutopilotDriver::Steer(fb::Engine& engine) {
  auto axes = pilot_.Steer();
  SetAxes(engine, axes ? axes->horizontal : 0, axes ? axes->vertical : 0);
  return axes.has_value();
}
