/*
 * Times the bus's stay in a trigger zone. Entering raises the shared progress flag and starts the
 * countdown, leaving resets both, and Update turns a completed stay into the parked flag on the
 * shared BusGate.
 */
#include "game/side/PlaneHandler.h"

#include "game/side/BusGate.h"
#include "game/side/ImageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlaneHandler) {
  type.Field("countDown", &PlaneHandler::countDown);
  type.Field("start", &PlaneHandler::start);
}

void PlaneHandler::Start() {
  start = false;
  countDown = 5;
}

void PlaneHandler::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Change")) return;
  ImageController::isparked = true;
  start = true;
}

void PlaneHandler::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Change")) return;
  // Leaving early costs the whole wait: the next visit counts from five again.
  ImageController::isparked = false;
  countDown = 5;
  start = false;
}

void PlaneHandler::Update() {
  if (start) countDown -= Time::deltaTime();
  // Without a visit countDown stays at 5, so this return also covers the idle zone.
  if (countDown > 0) return;
  gameObject().SetActive(false);
  start = false;
  ImageController::isparked = false;
  BusGate::instance->isbusparked = true;
  // Refilled so that a zone switched on again demands a full five seconds.
  countDown = 5;
}

}  // namespace game
