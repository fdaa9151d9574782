#include "platform/core/Random.h"

#include "platform/runtime/Engine.h"

namespace fb {

int Random::Range(int min, int max) {
  Engine* e = Engine::Current();
  return e ? e->random().Range(min, max) : min;
}

float Random::Range(float min, float max) {
  Engine* e = Engine::Current();
  return e ? e->random().Range(min, max) : min;
}

}  // namespace fb
