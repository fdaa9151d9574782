#pragma once
#include "app/ScenarioCommand.h"

// The `expect` command: pref, text, log, count, position, and the conditions `wait until` has
// (scene, active, inactive, FIELD OP VALUE). A failed expectation stops the script with the line.
ScenarioParse ParseExpect(const ScenarioLine& line, const ScenarioPrefKey& prefKey);
