/*
 * Parses one scenario line and steers the scripted advertising service with it. The words are
 * checked before the engine is touched, so a malformed line changes nothing. A valid line is noted
 * with the engine's input and then applied.
 */
#include "platform/ads/AdScenarioCommand.h"

#include "platform/ads/AdsSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Engine.h"

namespace fb {

std::optional<std::string> RunAdScenarioCommand(Engine& engine,
                                                const std::vector<std::string>& words) {
  if (words.empty() || words[0] != "ad") return std::nullopt;
  const std::string usage = "expected 'ad ready on|off' or 'ad next finished|skipped|failed'";
  if (words.size() != 3) return usage;
  const std::string& what = words[1];
  const std::string& value = words[2];

  // At most one of these gets a value, and that picks the setter below: 'ad next skipped' fills
  // next and leaves ready empty.
  std::optional<bool> ready;
  std::optional<ShowResult> next;
  if (what == "ready" && (value == "on" || value == "off")) {
    ready = value == "on";
  } else if (what == "next") {
    for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed})
      if (value == ShowResultName(r)) next = r;
    if (!next) return usage;
  } else {
    return usage;
  }

  AdsSystem* system = engine.system<AdsSystem>();
  if (!system) return std::string("no advertising service is installed");
  auto* scripted = dynamic_cast<ScriptedAdService*>(&system->service());
  if (!scripted) return std::string("the advertising service is not scripted");
  // Noted only after the service checks, so a refused command leaves no input event.
  engine.input().Note({InputEvent::Kind::Ad, what, value});
  if (ready) scripted->SetReady(*ready);
  if (next) scripted->SetNextResult(*next);
  return std::string();
}

}  // namespace fb
