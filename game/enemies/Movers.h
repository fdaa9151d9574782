#pragma once

namespace fb {
class Collider;
}

namespace game {

// What swims, drives or walks: hunters, targets, the bus and its passengers, bombs, fish. Views of
// the scenery (the chase camera's, a hunter's bar) look through these rather than at them.
struct Movers {
  static bool Has(const fb::Collider& c);
};

}  // namespace game
