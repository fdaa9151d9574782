#pragma once
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace fb {

// Turns the set of touching pairs seen after each step into enter, stay and exit events by
// comparing it with the previous step's set. Knows nothing of Bullet.
class ContactTracker {
 public:
  // Records a touching pair for the step being gathered; any order, duplicates allowed.
  void Add(ColliderId x, uint64_t userX, ColliderId y, uint64_t userY, bool trigger);
  // Ends the step: replaces `events` with this step's events, sorted by kind, then a, then b.
  void Finish(std::vector<ContactEvent>& events);
  // Colliders touching `c` as of the last finished step.
  std::vector<ColliderId> Partners(ColliderId c) const;

 private:
  struct Pair {
    ColliderId a, b;  // a < b
    uint64_t userA = 0, userB = 0;
    bool trigger = false;
  };

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
};

}  // namespace fb
