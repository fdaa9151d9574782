/*
 * Swims each child round its own circle and adds an offset that carries it away from the shark.
 * Start turns the laid-out positions into angle, radius and height; LateUpdate rebuilds every
 * position from those, matching fish to children by index. Both clocks stand still while the
 * school is hidden.
 */
#include "game/side/FishSchool.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"

namespace game {

using namespace fb;

FB_COMPONENT(FishSchool) {
  type.Field("speed", &FishSchool::speed);
  type.Field("fleeRadius", &FishSchool::fleeRadius);
  type.Field("fleeDistance", &FishSchool::fleeDistance);
  type.Field("cullDistance", &FishSchool::cullDistance);
  type.Field("bob", &FishSchool::bob);
}

void FishSchool::Start() {
  // The layout is the school's randomness: the same scene swims the same way under any seed.
  fish_.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    const Vec3 p = transform().GetChild(i).localPosition();
    Fish f;
    f.angle = fb::Atan2(p.z, p.x);
    // The floor keeps the division by radius in LateUpdate finite for a fish laid at the centre.
    f.radius = std::max(0.5f, fb::Hypot(p.x, p.z));
    f.height = p.y;
    f.last = p;
    fish_.push_back(f);
  }
}

float FishSchool::scatter() const {
  if (fish_.empty() || fleeDistance <= 0) return 0;
  float sum = 0;
  // Each fish counts for at most 1: with `fleeDistance` 5, two fish at 2.5 and 0 average 0.25.
  for (const Fish& f : fish_) sum += std::min(1.f, f.away.Magnitude() / fleeDistance);
  return sum / static_cast<float>(fish_.size());
}

void FishSchool::LateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0 || fish_.empty()) return;
  Transform& t = transform();
  const Vec3 shark = cull_.Update(t, cullDistance);
  if (!cull_.shown()) return;

  clock_ += dt;
  const int n = std::min(static_cast<int>(fish_.size()), t.childCount());
  for (int i = 0; i < n; ++i) {
    Fish& f = fish_[static_cast<size_t>(i)];
    // `phase_` is metres swum, so dividing by the radius gives radians. Every third fish runs 8%
    // or 16% ahead: phase 10, radius 5, index 2 gives 2.32.
    const float a = f.angle + phase_ * (1 + 0.08f * static_cast<float>(i % 3)) / f.radius;
    const Vec3 lane{f.radius * fb::Cos(a), f.height + bob * fb::Sin(clock_ * 1.7f + f.angle * 3),
                    f.radius * fb::Sin(a)};
    // Darts fast, drifts back slowly: a scatter that reads, then the school closing again.
    const Vec3 from = lane - shark;
    const float d = from.Magnitude();
    Vec3 want{};
    // Full flight from half the radius inwards: with radius 6 and distance 5, a shark at 4.5 asks
    // for 2.5 metres, at 3 for all 5.
    if (d < fleeRadius && d > 1e-4f)
      want = from * (fleeDistance * std::min(1.f, 2 * (1 - d / fleeRadius)) / d);
    const float rate = want.Magnitude() > f.away.Magnitude() ? 7.f : 0.8f;
    f.away = f.away + (want - f.away) * (1 - std::exp(-dt * rate));
    const Vec3 p = lane + f.away;

    Transform& ft = t.GetChild(i);
    ft.SetLocalPosition(p);
    const Vec3 moved = p - f.last;
    // A fish that barely moved has no usable direction and keeps its heading.
    if (moved.Magnitude() > 1e-4f) ft.SetLocalRotation(Quat::LookRotation(moved));
    f.last = p;
  }
  phase_ += dt * speed;
}

}  // namespace game
