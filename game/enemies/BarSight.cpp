/*
 * Switches an object's floating bar on or off by whether a cast from the main camera to the bar's
 * anchor is blocked. Start takes a turn and looks at once; after that Update looks only on its own
 * turn.
 */
#include "game/enemies/BarSight.h"

#include "game/enemies/Movers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/FloatingBar.h"
#include "platform/ui/ValueBarSpawner.h"

namespace game {

using namespace fb;

namespace {

// Hunters take turns, so their looks spread over the frames.
unsigned g_nextPhase = 0;

}  // namespace

FB_COMPONENT(BarSight) {
  type.Operation("Look", &BarSight::Look);
}

void BarSight::Start() {
  spawner_ = GetComponent<ValueBarSpawner>();
  // Phases run from 0 to 5; phase 2 looks on frames 4, 10 and 16.
  phase_ = g_nextPhase++ % kEvery;
  Look();
}

void BarSight::Update() {
  if ((Time::frameCount() + phase_) % kEvery == 0) Look();
}

void BarSight::Look() {
  GameObject* bar = spawner_->barObject();
  if (!bar) return;
  const FloatingBar* floating = bar->GetComponent<FloatingBar>();
  std::optional<Vec3> anchor = floating ? floating->WorldAnchor() : std::nullopt;
  // The view is looked up again only when the one kept is gone or switched off.
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::Main();
  if (!anchor || !camera_) return;
  const Vec3 eye = camera_->transform().position();
  const Vec3 line = *anchor - eye;
  const float length = line.Magnitude();
  // The cast ends one radius short so the sphere's front just reaches the anchor: 9.85 for a
  // length of 10. Within one radius nothing is cast.
  blocked_ = length > kRadius &&
             Physics::SphereCast(eye, kRadius, line, length - kRadius, Movers::Has).has_value();
  const bool show = spawner_->isActiveAndEnabled() && !blocked_;
  if (bar->activeSelf() != show) bar->SetActive(show);
}

}  // namespace game
