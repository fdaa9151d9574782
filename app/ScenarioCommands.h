#pragma once
#include <vector>

#include "app/ScenarioCommand.h"

// Every command a scenario script has in any run, one entry each (README "Scenario scripts").
// `shot` is here only to refuse it: a window run replaces the entry with its own.
const std::vector<ScenarioCommand>& BuiltInScenarioCommands();
