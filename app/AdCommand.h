#pragma once
#include <optional>
#include <string>
#include <vector>

namespace fb {
class Engine;
}

// The scenario and replay line "ad ready on|off" / "ad next finished|skipped|failed", read here
// only: scripts check it before the first frame, scripts and replays carry it out.
inline constexpr const char* kAdUsage = "ad ready on|off | ad next finished|skipped|failed";

// "" when `words` is a well-formed ad line, else what is wrong.
std::string CheckAdCommand(const std::vector<std::string>& words);
// Acts on the running scripted service. Nothing for lines that are not "ad" commands, an error
// text when the line is malformed or the service is not scripted, "" on success.
std::optional<std::string> RunAdCommand(fb::Engine& engine, const std::vector<std::string>& words);
