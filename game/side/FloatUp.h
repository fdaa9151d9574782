#pragma once
#include "platform/core/Component.h"

namespace game {

// Lets an interface popup drift upwards from a slightly random start, so that popups made in the
// same frame do not cover each other.
class FloatUp : public fb::Component {
 public:
  float speed = 60;   // reference pixels per second
  float spread = 40;  // the start moves sideways by up to this much either way

  void Start() override;
  void Update() override;
};

}  // namespace game
