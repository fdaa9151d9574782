/*
 * Sends game code's messages to the current run's log, or to stderr when no run exists, so the
 * three calls work before and after a run too.
 */
#include "platform/core/Debug.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/RunServices.h"

namespace fb {

static void WriteCurrent(LogLevel level, std::string text) {
  if (RunServices* e = RunServices::Current()) {
    e->log().Write(level, std::move(text));
  } else {
    // Only this path prints the level name itself.
    std::fprintf(stderr, "%s %s\n", LogLevelName(level), text.c_str());
  }
}

void Debug::Log(std::string text) {
  WriteCurrent(LogLevel::Info, std::move(text));
}
void Debug::LogWarning(std::string text) {
  WriteCurrent(LogLevel::Warning, std::move(text));
}
void Debug::LogError(std::string text) {
  WriteCurrent(LogLevel::Error, std::move(text));
}

}  // namespace fb
