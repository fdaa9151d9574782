#pragma once
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Engine;

// Scenario lines "ad ready on|off" and "ad next finished|skipped|failed", acting on the running
// scripted service. Returns nullopt for lines that are not "ad" commands, an error text when the
// line is malformed or the service is not scripted, and "" on success.
std::optional<std::string> RunAdScenarioCommand(Engine& engine,
                                                const std::vector<std::string>& words);

}  // namespace fb
