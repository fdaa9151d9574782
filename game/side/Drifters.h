#pragma once
#include <vector>

#include "game/side/SharkCull.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace game {

// Loose things the flood carries, its children: debris that sways and tumbles where it was laid,
// or bubbles that rise from where they were laid and start again at the bottom once they have
// risen `height`. The shark's passing pushes them aside. Out of the shark's sight they hide and
// cost one distance test a frame.
class Drifters : public fb::Component {
 public:
  float rise = 0;           // metres a second upwards (bubbles)
  float height = 6;         // a bubble starts again below after rising this far
  float sway = 0.4f;        // metres of side-to-side drift
  float swayRate = 0.5f;    // sways a second
  float spin = 20;          // degrees a second of tumbling (debris)
  float pushRadius = 3;     // the shark this close pushes a drifter aside
  float cullDistance = 35;  // farther than this from the shark, all hide (lost in the murk)

  void Start() override;
  void LateUpdate() override;

  bool shown() const { return cull_.shown(); }

 private:
  struct Item {
    fb::Vec3 home;
    fb::Vec3 push;
    float phase = 0;
    float climbed = 0;
  };

  std::vector<Item> items_;
  float clock_ = 0;
  SharkCull cull_;
};

}  // namespace game
