/*
 * Places each child at its laid-out spot plus a sway, a climb and a push away from the shark.
 * Start records one item per child, and LateUpdate pairs items with children by index, so the
 * child order must stay as it was at Start. While the group is hidden the clock stops too, so the
 * motion resumes where it left off.
 */
#include "game/side/Drifters.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"

namespace game {

using namespace fb;

FB_COMPONENT(Drifters) {
  type.Field("rise", &Drifters::rise);
  type.Field("height", &Drifters::height);
  type.Field("sway", &Drifters::sway);
  type.Field("swayRate", &Drifters::swayRate);
  type.Field("spin", &Drifters::spin);
  type.Field("pushRadius", &Drifters::pushRadius);
  type.Field("cullDistance", &Drifters::cullDistance);
}

void Drifters::Start() {
  // Each drifter's phase comes from where it was laid, so a scene drifts alike under any seed.
  items_.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    Item it;
    it.home = transform().GetChild(i).localPosition();
    // Radians within one turn; the index separates drifters laid at the same spot. Home x 2, z 1
    // at index 3 gives 3.4 + 0.9 + 3 = 7.3, which wraps to about 1.02.
    it.phase = std::fmod(std::abs(it.home.x * 1.7f + it.home.z * 0.9f) + static_cast<float>(i),
                         6.2831853f);
    // Bubbles start spread over their column instead of rising in step.
    if (height > 0) it.climbed = std::fmod(it.phase * 0.5f * height, height);
    items_.push_back(it);
  }
}

void Drifters::LateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0 || items_.empty()) return;
  Transform& t = transform();
  const Vec3 shark = cull_.Update(t, cullDistance);
  if (!cull_.shown()) return;

  clock_ += dt;
  const float w = swayRate * 6.2831853f;
  // Children added or removed since Start must not index past either list.
  const int n = std::min(static_cast<int>(items_.size()), t.childCount());
  for (int i = 0; i < n; ++i) {
    Item& it = items_[static_cast<size_t>(i)];
    if (rise > 0 && height > 0) it.climbed = std::fmod(it.climbed + rise * dt, height);
    const float s = clock_ * w + it.phase;
    Vec3 p = it.home + Vec3{sway * fb::Sin(s), it.climbed + 0.3f * sway * fb::Sin(s * 1.3f),
                            sway * fb::Cos(s * 0.7f)};
    const Vec3 from = p + it.push - shark;
    const float d = from.Magnitude();
    Vec3 want{};
    // The distance already includes the current push, so only the shortfall is added: radius 3 at
    // distance 2 asks for 1 more.
    if (d < pushRadius && d > 1e-4f) want = it.push + from * ((pushRadius - d) / d);
    if (want.Magnitude() > pushRadius) want = want * (pushRadius / want.Magnitude());
    // Exponential easing holds its pace at any frame rate: a 0.1 s step covers about 45% at rate
    // 6, 5% at 0.5.
    it.push = it.push + (want - it.push) * (1 - std::exp(-dt * (d < pushRadius ? 6.f : 0.5f)));
    Transform& ct = t.GetChild(i);
    ct.SetLocalPosition(p + it.push);
    if (spin != 0)
      ct.SetLocalRotation(Quat::Euler(spin * 0.6f * fb::Sin(s * 0.5f),
                                      spin * clock_ + it.phase * 57.3f,
                                      spin * 0.4f * fb::Cos(s * 0.3f)));
  }
}

}  // namespace game
