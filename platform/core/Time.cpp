/*
 * Answers game-facing time queries from the clock of the current run, looked up again on each
 * call. With no current run, times and counts read 0, the scale reads 1 and setting the scale does
 * nothing.
 */
#include "platform/core/Time.h"

#include "platform/core/Clock.h"
#include "platform/core/RunServices.h"

namespace fb {

namespace {
Clock* Current() {
  RunServices* e = RunServices::Current();
  return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  Clock* c = Current();
  if (!c) return 0;
  // Inside a fixed step callers get the constant step length, not the frame's delta.
  return static_cast<float>(c->inFixedStep ? Clock::kFixedStep : c->deltaTime);
}
float Time::unscaledDeltaTime() {
  Clock* c = Current();
  return c ? static_cast<float>(c->unscaledDeltaTime) : 0;
}
float Time::time() {
  Clock* c = Current();
  return c ? static_cast<float>(c->time) : 0;
}
float Time::unscaledTime() {
  Clock* c = Current();
  return c ? static_cast<float>(c->unscaledTime) : 0;
}
float Time::timeScale() {
  Clock* c = Current();
  return c ? static_cast<float>(c->timeScale) : 1;
}
void Time::SetTimeScale(float scale) {
  if (Clock* c = Current()) c->timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() {
  Clock* c = Current();
  return c ? c->frameCount : 0;
}

}  // namespace fb
