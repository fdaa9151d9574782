/*
 * Keeps the single process-wide pointer behind Current(); it does not own the run.
 */
#include "platform/core/RunServices.h"

namespace fb {

namespace {
RunServices* g_current = nullptr;
}  // namespace

RunServices* RunServices::Current() {
  return g_current;
}

void RunServices::MakeCurrent(RunServices* run) {
  g_current = run;
}

}  // namespace fb
