#pragma once
#include <vector>

#include "game/side/SharkCull.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace game {

// A school of small fish circling its object: each child is a fish, laid out where it starts
// (its distance and height from the centre are its lane). Fish near the shark dart away and
// drift back once it has passed. Out of the shark's sight the school hides and costs one
// distance test a frame.
class FishSchool : public fb::Component {
 public:
  float speed = 1.6f;       // metres a second along the circle (negative turns the other way)
  float fleeRadius = 6;     // the shark this close scatters a fish
  float fleeDistance = 5;   // how far a fish darts out of the way
  float cullDistance = 40;  // farther than this from the shark, the school hides (lost in the murk)
  float bob = 0.35f;        // metres of each fish's rise and fall

  void Start() override;
  void LateUpdate() override;

  bool shown() const { return cull_.shown(); }
  float scatter() const;  // 0 calm to 1 every fish fled its full distance

 private:
  struct Fish {
    float angle = 0;  // start angle on the circle
    float radius = 0;
    float height = 0;
    fb::Vec3 away;  // how far it has darted, locally
    fb::Vec3 last;  // local position last frame, to face the way it moves
  };

  std::vector<Fish> fish_;
  float phase_ = 0;
  float clock_ = 0;
  SharkCull cull_;
};

}  // namespace game
