/*
 * Prints a broken invariant's place, reason and condition text to stderr, flushes it, then aborts
 * the process without unwinding.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace fb {

void AssertFailed(const char* condition, const char* reason, const char* file, int line) {
  std::fprintf(stderr, "floodbite: engine invariant broken at %s:%d: %s (%s)\n", file, line, reason,
               condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fb
