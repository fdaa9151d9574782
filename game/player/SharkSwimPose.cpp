#include "game/player/SharkSwimPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"

namespace game {

using namespace fb;

FB_COMPONENT(SharkSwimPose) {
  type.Field("body", &SharkSwimPose::body);
  type.Field("rear", &SharkSwimPose::rear);
  type.Field("tail", &SharkSwimPose::tail);
  type.Field("head", &SharkSwimPose::head);
  type.Field("jaw", &SharkSwimPose::jaw);
  type.Field("bubbles", &SharkSwimPose::bubbles);
  type.Field("mouth", &SharkSwimPose::mouth);
  type.Field("beatRate", &SharkSwimPose::beatRate);
  type.Field("beatPerSpeed", &SharkSwimPose::beatPerSpeed);
  type.Field("tailSwing", &SharkSwimPose::tailSwing);
  type.Field("turnBend", &SharkSwimPose::turnBend);
  type.Field("maxBend", &SharkSwimPose::maxBend);
  type.Field("jawOpen", &SharkSwimPose::jawOpen);
  type.Field("bubbleSpeed", &SharkSwimPose::bubbleSpeed);
  type.Field("bubbleRate", &SharkSwimPose::bubbleRate);
  type.Field("bubbleLife", &SharkSwimPose::bubbleLife);
  type.Field("biteSound", &SharkSwimPose::biteSound);
  type.Field("roarSound", &SharkSwimPose::roarSound);
  type.Operation("Chomp", &SharkSwimPose::Chomp);
  type.Operation("RoarSound", &SharkSwimPose::RoarSound);
}

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDeg = 180 / kPi;

void Yaw(const TransformRef& t, float degrees) {
  if (t) t->SetLocalRotation(Quat::Euler(0, degrees, 0));
}
}  // namespace

// Shown again (after the HUD hid it, perhaps moved): measure from here, not from where it was.
void SharkSwimPose::OnEnable() {
  lastPosition_ = transform().position();
  lastForward_ = transform().forward();
}

void SharkSwimPose::Start() {
  OnEnable();
  pool_.clear();
  if (bubbles) {
    pool_.resize(static_cast<size_t>(bubbles->childCount()));
    for (int i = 0; i < bubbles->childCount(); ++i)
      bubbles->GetChild(i).gameObject().SetActive(false);
  }
}

void SharkSwimPose::LateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;  // paused: hold the pose
  Transform& t = transform();

  // How it really moved this frame, so any driver (input, physics) poses alike.
  const Vec3 was = t.InverseTransformDirection(lastForward_);
  const float yawRate = -fb::Atan2(was.x, was.z) * kDeg / dt;
  speed_ = Vec3::Distance(t.position(), lastPosition_) / dt;
  lastPosition_ = t.position();
  lastForward_ = t.forward();

  const float target = std::clamp(yawRate * turnBend, -maxBend, maxBend);
  bend_ += (target - bend_) * (1 - std::exp(-dt * 6));
  phase_ = std::fmod(phase_ + dt * (beatRate + beatPerSpeed * speed_) * 2 * kPi, 2 * kPi);

  // A travelling wave: each segment lags the one before it, and the turn curls the whole body
  // towards its inside, tail furthest.
  PoseJaw(dt);

  const float s = tailSwing;
  // A roar shakes the head from side to side.
  const float shake = roar_ * 7 * fb::Sin(Time::time() * 32);
  Yaw(head, 0.12f * s * fb::Sin(phase_ + 1.2f) + 0.3f * bend_ + shake);
  Yaw(body, 0.15f * s * fb::Sin(phase_ + 0.6f) - 0.2f * bend_);
  Yaw(rear, 0.45f * s * fb::Sin(phase_) - 0.4f * bend_);
  Yaw(tail, s * fb::Sin(phase_ - 0.9f) - 0.6f * bend_);
  if (body) {
    // Bank into the turn.
    body->SetLocalRotation(body->localRotation() * Quat::Euler(0, 0, -0.5f * bend_));
  }

  if (bubbles && !pool_.empty()) {
    if (speed_ > bubbleSpeed) {
      emitDebt_ += bubbleRate * dt;
      const Vec3 from = tail ? tail->position() : t.position() - t.forward();
      const int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(from, n);
    }
    MoveBubbles(dt);
  }
}

void SharkSwimPose::PoseJaw(float dt) {
  float open = 0;
  if (Animator* anim = GetComponent<Animator>()) {
    const std::string& state = anim->CurrentState();
    const float n = static_cast<float>(anim->NormalizedTime());
    if (state == "Bite") {
      // Gape wide, hold, then snap shut at about 45 % of the clip, when the bite lands.
      open = n < 0.3f ? n / 0.3f : n < 0.38f ? 1.f : std::max(0.f, 1 - (n - 0.38f) / 0.07f);
    } else if (state == "Roar") {
      open = std::min(1.f, n * 6) * std::min(1.f, std::max(0.f, (1 - n) * 5)) * 1.15f;
    }
    roar_ = state == "Roar" ? open : 0.f;
  }
  // Eases so that 30 and 60 frames a second look alike.
  const float targetAngle = open * jawOpen;
  jawAngle_ += (targetAngle - jawAngle_) * (1 - std::exp(-dt * 30));
  if (jaw) jaw->SetLocalRotation(Quat::Euler(jawAngle_, 0, 0));
}

// Looks only: a generator of its own leaves the game's random draws as they were.
float SharkSwimPose::Jitter(float width) {
  seed_ = seed_ * 1664525u + 1013904223u;
  return (static_cast<float>(seed_ >> 8) / 16777216.f - 0.5f) * width;
}

void SharkSwimPose::Emit(Vec3 at, int count) {
  for (int k = 0; k < count; ++k) {
    Bubble& b = pool_[static_cast<size_t>(nextBubble_)];
    Transform& bt = bubbles->GetChild(nextBubble_);
    nextBubble_ = (nextBubble_ + 1) % static_cast<int>(pool_.size());
    b.position = at + Vec3{Jitter(0.3f), Jitter(0.2f), Jitter(0.3f)};
    // Carried along in the wake at first, so the trail streams off the tail instead of
    // standing still for the camera to fly through.
    b.velocity = transform().forward() * (speed_ * 0.6f);
    b.age = 0;
    b.life = bubbleLife * (0.9f + Jitter(0.4f));
    b.wobble = Jitter(2 * kPi);
    bt.gameObject().SetActive(true);
  }
}

void SharkSwimPose::MoveBubbles(float dt) {
  for (size_t i = 0; i < pool_.size(); ++i) {
    Bubble& b = pool_[i];
    Transform& bt = bubbles->GetChild(static_cast<int>(i));
    if (!bt.gameObject().activeSelf()) continue;
    b.age += dt;
    if (b.age >= b.life) {
      bt.gameObject().SetActive(false);
      continue;
    }
    b.velocity = b.velocity * std::exp(-dt * 2.5f);
    b.position =
        b.position + (b.velocity + Vec3{0.25f * fb::Sin(b.wobble + b.age * 7), 1.1f, 0}) * dt;
    const float k = b.age / b.life;
    const float size = (0.03f + 0.05f * k) * (k > 0.8f ? (1 - k) / 0.2f : 1.f);
    bt.SetPosition(b.position);
    bt.SetRotation(Quat::Identity());
    bt.SetLocalScale({size, size, size});
  }
}

int SharkSwimPose::liveBubbles() const {
  int n = 0;
  if (bubbles)
    for (int i = 0; i < bubbles->childCount(); ++i)
      n += bubbles->GetChild(i).gameObject().activeSelf();
  return n;
}

void SharkSwimPose::Chomp() {
  if (biteSound) biteSound->Play();
  if (bubbles && !pool_.empty()) Emit(mouth ? mouth->position() : transform().position(), 4);
}

void SharkSwimPose::RoarSound() {
  if (roarSound) roarSound->Play();
}

}  // namespace game
