/*
 * Forwards each draw to the current run's generator; with no current run the result is min and
 * nothing is drawn.
 */
#include "platform/core/Random.h"

#include "platform/core/RandomSource.h"
#include "platform/core/RunServices.h"

namespace fb {

int Random::Range(int min, int max) {
  RunServices* e = RunServices::Current();
  return e ? e->random().Range(min, max) : min;
}

float Random::Range(float min, float max) {
  RunServices* e = RunServices::Current();
  return e ? e->random().Range(min, max) : min;
}

}  // namespace fb
