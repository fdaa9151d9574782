#pragma once
#include <optional>
#include <string>

#include "platform/core/ScriptValue.h"

namespace fb {
class Engine;
class Component;
}  // namespace fb

// The words and lookups scenario commands share: numbers as scripts write them, comparisons, and
// components and fields named "[PATH:]Type" and "[PATH:]Type.field".

// A finite number; nothing for text, NaN and infinities.
std::optional<double> ScenarioNumber(const std::string& s);
// A whole number in [lo, hi]; nothing for fractions, NaN, infinities and values outside.
std::optional<long long> ScenarioWholeNumber(const std::string& s, double lo, double hi);
// "2.5s" -> 2.5; nothing for negative or absurdly long times.
std::optional<double> ScenarioSeconds(const std::string& s);
inline constexpr const char* kScenarioSecondsUsage =
    "a number of seconds from 0 to 10000000, like 20s";

bool IsScenarioOp(const std::string& s);
bool CompareScenarioNumbers(double a, const std::string& op, double b);
// `v OP rhs` as a script means it; `error` says why the two cannot be compared.
bool CompareScenarioValue(const fb::ScriptValue& v, const std::string& op, const std::string& rhs,
                          std::string& error);

// The type part of "[PATH:]Type".
std::string ScenarioTypeName(const std::string& target);
// "[PATH:]Type": the one on PATH, else the first active one in hierarchy order (an inactive one as
// a last resort); nothing, with `error`, when there is none.
fb::Component* FindScenarioComponent(fb::Engine& engine, const std::string& target,
                                     std::string& error);
// "[PATH:]Type.field", instance or class-level.
std::optional<fb::ScriptValue> ReadScenarioField(fb::Engine& engine, const std::string& target,
                                                 std::string& error);
