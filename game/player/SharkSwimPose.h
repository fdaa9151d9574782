#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace fb {
class AudioSource;
}

namespace game {

// Makes a shark model swim: beats the tail, bends the body into turns, opens the jaw while the
// animator bites or roars, and trails bubbles when it swims fast. Clips only fire events, so the
// pose is computed here from how the shark actually moves, whatever drives it.
class SharkSwimPose : public fb::Component {
 public:
  fb::TransformRef body;  // chain from the middle back: body -> rear -> tail
  fb::TransformRef rear;
  fb::TransformRef tail;
  fb::TransformRef head;
  fb::TransformRef jaw;        // hinged at the back of the mouth; positive pitch opens it
  fb::TransformRef bubbles;    // parent of the bubble pool; its children are recycled
  fb::TransformRef mouth;      // where bite bubbles come from (optional)
  float beatRate = 1.2f;       // tail beats per second when still
  float beatPerSpeed = 0.35f;  // extra beats per second per unit of speed
  float tailSwing = 16;        // degrees of the tail's beat
  float turnBend = 0.25f;      // degrees of bend per degree per second of turn
  float maxBend = 30;
  float jawOpen = 42;       // degrees at the widest bite
  float bubbleSpeed = 4;    // swimming faster than this trails bubbles
  float bubbleRate = 14;    // bubbles per second while fast
  float bubbleLife = 0.9f;  // seconds
  fb::Ref<fb::AudioSource> biteSound;
  fb::Ref<fb::AudioSource> roarSound;

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void Chomp();      // animation event: the jaws close
  void RoarSound();  // animation event: the roar starts

  float bend() const { return bend_; }
  float jawAngle() const { return jawAngle_; }
  int liveBubbles() const;

 private:
  struct Bubble {
    fb::Vec3 position;
    fb::Vec3 velocity;
    float age = 0;
    float life = 0;
    float wobble = 0;
  };
  void Emit(fb::Vec3 at, int count);
  void PoseJaw(float dt);
  void MoveBubbles(float dt);
  float Jitter(float width);  // uniform in [-width / 2, width / 2]

  fb::Vec3 lastPosition_;
  fb::Vec3 lastForward_;
  float phase_ = 0;
  float bend_ = 0;
  float speed_ = 0;
  float jawAngle_ = 0;
  float roar_ = 0;  // 0 to about 1 while roaring
  float emitDebt_ = 0;
  int nextBubble_ = 0;
  uint32_t seed_ = 12345;
  std::vector<Bubble> pool_;
};

}  // namespace game
