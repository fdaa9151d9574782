#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace fb {
namespace {

ContactKind KindOf(bool trigger, int phase) {  // phase: 0 enter, 1 stay, 2 exit
  int base = trigger ? static_cast<int>(ContactKind::TriggerEnter)
                     : static_cast<int>(ContactKind::CollisionEnter);
  return static_cast<ContactKind>(base + phase);
}

constexpr int kKinds = static_cast<int>(ContactKind::CollisionExit) + 1;

// Pairs in the order of (a, b), compared as two words: index before generation, as ColliderId
// orders them.
std::pair<uint64_t, uint64_t> Key(ColliderId a, ColliderId b) {
  auto word = [](ColliderId c) { return (uint64_t(c.index) << 32) | c.gen; };
  return {word(a), word(b)};
}

}  // namespace

void ContactTracker::Add(ColliderId x, uint64_t userX, ColliderId y, uint64_t userY, bool trigger) {
  if (y < x) {
    std::swap(x, y);
    std::swap(userX, userY);
  }
  current_.push_back({x, y, userX, userY, trigger});
}

void ContactTracker::Emit(std::vector<ContactEvent>& events, const Pair& p, int phase) {
  events.push_back({KindOf(p.trigger, phase), p.a, p.b, p.userA, p.userB});
}

void ContactTracker::Repeat(std::vector<ContactEvent>& events) {
  current_.clear();
  repeated_ = allStay_;
  if (allStay_) return;
  EmitStays(events);
}

void ContactTracker::EmitStays(std::vector<ContactEvent>& events) {
  events.clear();
  // The same pairs as last step: every one stays, in last step's order, triggers first.
  for (bool trigger : {true, false})
    for (const Pair& p : previous_)
      if (p.trigger == trigger) Emit(events, p, 1);
  allStay_ = true;
}

void ContactTracker::Finish(std::vector<ContactEvent>& events) {
  if (current_ == lastAdded_) {
    // The pairs of the last step, added in the same order: when the last events were already
    // all stays they are this step's too (a trigger resting in a trigger, step after step).
    repeated_ = allStay_;
    if (!allStay_) EmitStays(events);
    current_.swap(lastAdded_);
    current_.clear();
    return;
  }
  repeated_ = false;
  events.clear();
  lastAdded_ = current_;

  auto key = [](const Pair& p) { return Key(p.a, p.b); };
  std::sort(current_.begin(), current_.end(),
            [&](const Pair& l, const Pair& r) { return key(l) < key(r); });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [&](const Pair& l, const Pair& r) { return key(l) == key(r); }),
                 current_.end());

  unsorted_.clear();
  size_t i = 0, j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && key(current_[i]) < key(previous_[j]))) {
      Emit(unsorted_, current_[i++], 0);
    } else if (i == current_.size() || key(previous_[j]) < key(current_[i])) {
      Emit(unsorted_, previous_[j++], 2);
    } else {
      Emit(unsorted_, current_[i++], 1);
      ++j;
    }
  }
  // Events came out in pair order; a counting sort by kind keeps that order within each kind.
  std::array<size_t, kKinds + 1> start{};
  for (const ContactEvent& e : unsorted_) ++start[static_cast<size_t>(e.kind) + 1];
  for (int k = 0; k < kKinds; ++k) start[k + 1] += start[k];
  events.resize(unsorted_.size());
  for (const ContactEvent& e : unsorted_) events[start[static_cast<size_t>(e.kind)]++] = e;
  allStay_ = true;
  for (const ContactEvent& e : events)
    if (e.kind != ContactKind::TriggerStay && e.kind != ContactKind::CollisionStay)
      allStay_ = false;

  previous_.swap(current_);
  current_.clear();
  partnersKnown_ = false;
}

std::span<const std::pair<ColliderId, ColliderId>> ContactTracker::Partners(ColliderId c) const {
  if (!partnersKnown_) {
    // Built once per step: a scene being unloaded asks for every one of its colliders.
    partners_.clear();
    for (const Pair& p : previous_) {
      partners_.emplace_back(p.a, p.b);
      partners_.emplace_back(p.b, p.a);
    }
    std::sort(partners_.begin(), partners_.end());
    partnersKnown_ = true;
  }
  auto from = std::lower_bound(partners_.begin(), partners_.end(), std::make_pair(c, ColliderId{}));
  auto to = from;
  while (to != partners_.end() && to->first == c) ++to;
  // Pointer and count: the web build's standard library has no span from two iterators.
  return {partners_.data() + (from - partners_.begin()), static_cast<size_t>(to - from)};
}

}  // namespace fb
