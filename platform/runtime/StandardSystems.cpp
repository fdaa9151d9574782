/*
 * Turns a set of flags into install calls on the engine. The call order is fixed here whatever
 * flags the caller sets, and a system that is switched off is skipped without moving the others.
 */
#include "platform/runtime/StandardSystems.h"

#include "platform/ads/AdsSystem.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"

namespace fb {

void InstallStandardSystems(Engine& engine, const StandardSystems& which) {
  if (which.ui) InstallUi(engine);
  if (which.ads) InstallAds(engine);
  if (which.audio) InstallAudio(engine);
  if (which.animation) InstallAnimation(engine);
  if (which.physics) InstallPhysics(engine);
  if (which.particles) InstallParticles(engine);
}

}  // namespace fb
