#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessRun.h"
#include "app/ReplayFile.h"

// Opens the replay file `o.replay`, checked whole; null with the reason printed when it is
// unusable.
std::unique_ptr<ReplayReader> LoadReplay(const std::string& file);
// Plays a recording headless, then prints its trace hash and end state. Exit status: 0 when it
// matches the recording, 1 when the build or the trace differ, 2 for a bad file.
int RunReplay(const HeadlessRunOptions& o);
