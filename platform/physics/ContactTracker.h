#pragma once
#include <span>
#include <utility>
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
  // `events` is what the last Finish or Repeat left: when all stays, the same pairs leave it be.
  void Finish(std::vector<ContactEvent>& events);
  // Ends a step known to add the very pairs of the last one in the same order, as Finish would
  // after adding them all: every pair stays. `events` is what the last Finish or Repeat left.
  void Repeat(std::vector<ContactEvent>& events);
  // The last step ended with the events of the one before, all of them stays.
  bool repeated() const { return repeated_; }
  // Colliders touching `c` as of the last finished step, each as (c, partner); valid until the
  // next step. A view: an unload asks for every collider it removes, twice.
  std::span<const std::pair<ColliderId, ColliderId>> Partners(ColliderId c) const;

 private:
  struct Pair {
    ColliderId a, b;  // a < b
    uint64_t userA = 0, userB = 0;
    bool trigger = false;
    bool operator==(const Pair&) const = default;
  };

  void Emit(std::vector<ContactEvent>& events, const Pair& p, int phase);
  void EmitStays(std::vector<ContactEvent>& events);

  std::vector<Pair> previous_;  // sorted by (a, b), no duplicates
  std::vector<Pair> current_;   // as added this step
  // Last step's pairs as they were added. Resting contacts come back in the same order every
  // step, so when nothing touched or parted this step needs no sort at all.
  std::vector<Pair> lastAdded_;
  std::vector<ContactEvent> unsorted_;
  // Both directions of every pair in previous_, by collider; built when first asked.
  mutable std::vector<std::pair<ColliderId, ColliderId>> partners_;
  mutable bool partnersKnown_ = false;
  bool allStay_ = false;  // the events last emitted are all stays
  bool repeated_ = false;
};

}  // namespace fb
