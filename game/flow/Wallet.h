#pragma once

namespace game {

// The stored cash total as every shop and display reads it.
struct Wallet {
  // The stored total; a negative one (an edited save) counts as 0, with a warning, and is left
  // as stored until something spends or banks cash.
  static int Cash();
  // Stores `cash`, held inside the range of a stored integer; returns what was stored.
  static int Store(long long cash);
  // Banks `amount` on top of Cash(); returns the new total.
  static int Add(long long amount);
  // ":" and the total, as the shop's displays show it.
  static const char* prefix() { return ":"; }
  // Bumped by every Store, so a display can tell in one compare that the total changed.
  static int revision() { return revision_; }

 private:
  static inline int revision_ = 0;
};

}  // namespace game
