/*
 * Shifts a popup sideways once in Start, then raises it a little on each Update.
 */
#include "game/side/FloatUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace fb;

FB_COMPONENT(FloatUp) {
  type.Field("speed", &FloatUp::speed);
  type.Field("spread", &FloatUp::spread);
}

void FloatUp::Start() {
  // Added to the x it already has: at 100 with spread 40, it starts between 60 and 140.
  GetComponent<RectTransform>()->anchoredPosition.x += Random::Range(-spread, spread);
}

void FloatUp::Update() {
  // Interface y grows downwards.
  GetComponent<RectTransform>()->anchoredPosition.y -= speed * Time::deltaTime();
}

}  // namespace game
