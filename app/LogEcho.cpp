/*
 * Prints log lines through one callback, used first on the lines already there and then on new
 * ones.
 */
#include "app/LogEcho.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace {

bool PlayerMustSee(const fb::LogLine& l) {
  return l.level != fb::LogLevel::Info &&
         (l.text.rfind("prefs:", 0) == 0 || l.text.rfind("audio:", 0) == 0);
}

}  // namespace

void EchoLog(fb::Log& log, bool all) {
  auto echo = [all](const fb::LogLine& l) {
    if (all) {
      std::printf("[frame %llu] %s %s\n", static_cast<unsigned long long>(l.frame),
                  fb::LogLevelName(l.level), l.text.c_str());
      // Flushed per line, so the output is complete up to a crash.
      std::fflush(stdout);
    }
    if (PlayerMustSee(l)) std::fprintf(stderr, "floodbite: %s\n", l.text.c_str());
  };
  // Goes before SetEcho, so earlier lines come out first and once.
  for (const fb::LogLine& l : log.Lines()) echo(l);
  log.SetEcho(echo);
}
