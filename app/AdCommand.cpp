/*
 * Reads the ad line of scenarios and replays and applies it to the running game. RunAdCommand puts
 * the line through CheckAdCommand itself, looks for a scripted service behind the engine's ads
 * system, and then sets either its readiness or its next result.
 */
#include "app/AdCommand.h"

#include "platform/ads/AdsSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"

using namespace fb;

namespace {

std::optional<ShowResult> ResultNamed(const std::string& word) {
  for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed})
    if (word == ShowResultName(r)) return r;
  return std::nullopt;
}

}  // namespace

std::string CheckAdCommand(const std::vector<std::string>& w) {
  if (w.size() == 3 && w[0] == "ad" && w[1] == "ready" && (w[2] == "on" || w[2] == "off"))
    return {};
  if (w.size() == 3 && w[0] == "ad" && w[1] == "next" && ResultNamed(w[2])) return {};
  return kAdUsage;
}

std::optional<std::string> RunAdCommand(Engine& engine, const std::vector<std::string>& words) {
  if (words.empty() || words[0] != "ad") return std::nullopt;
  if (std::string bad = CheckAdCommand(words); !bad.empty()) return bad;
  AdsSystem* system = engine.system<AdsSystem>();
  if (!system) return std::string("no advertising service is installed");
  auto* scripted = dynamic_cast<ScriptedAdService*>(&system->service());
  if (!scripted) return std::string("the advertising service is not scripted");
  // Noted after the checks above, so a refused line leaves no ad event behind.
  engine.input().Note({InputEvent::Kind::Ad, words[1], words[2]});
  // CheckAdCommand has let through just "ready" or "next" with a known result name, so the else
  // branch can dereference ResultNamed.
  if (words[1] == "ready")
    scripted->SetReady(words[2] == "on");
  else
    scripted->SetNextResult(*ResultNamed(words[2]));
  return std::string();
}
