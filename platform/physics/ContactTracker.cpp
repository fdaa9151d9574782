#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace fb {
namespace {

ContactKind KindOf(bool trigger, int phase) {  // phase: 0 enter, 1 stay, 2 exit
  int base = trigger ? static_cast<int>(ContactKind::TriggerEnter)
                     : static_cast<int>(ContactKind::CollisionEnter);
  return static_cast<ContactKind>(base + phase);
}

}  // namespace

void ContactTracker::Add(ColliderId x, uint64_t userX, ColliderId y, uint64_t userY, bool trigger) {
  if (y < x) {
    std::swap(x, y);
    std::swap(userX, userY);
  }
  current_.push_back({x, y, userX, userY, trigger});
}

void ContactTracker::Finish(std::vector<ContactEvent>& events) {
  auto key = [](const Pair& p) { return std::tie(p.a, p.b); };
  std::sort(current_.begin(), current_.end(),
            [&](const Pair& l, const Pair& r) { return key(l) < key(r); });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [&](const Pair& l, const Pair& r) { return key(l) == key(r); }),
                 current_.end());

  events.clear();
  auto emit = [&](const Pair& p, int phase) {
    events.push_back({KindOf(p.trigger, phase), p.a, p.b, p.userA, p.userB});
  };
  size_t i = 0, j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && key(current_[i]) < key(previous_[j]))) {
      emit(current_[i++], 0);
    } else if (i == current_.size() || key(previous_[j]) < key(current_[i])) {
      emit(previous_[j++], 2);
    } else {
      emit(current_[i++], 1);
      ++j;
    }
  }
  // Events came out in pair order; a stable sort by kind keeps that order within each kind.
  std::stable_sort(events.begin(), events.end(),
                   [](const ContactEvent& l, const ContactEvent& r) { return l.kind < r.kind; });

  previous_.swap(current_);
  current_.clear();
}

std::vector<ColliderId> ContactTracker::Partners(ColliderId c) const {
  std::vector<ColliderId> out;
  for (const Pair& p : previous_) {
    if (p.a == c) out.push_back(p.b);
    if (p.b == c) out.push_back(p.a);
  }
  return out;
}

}  // namespace fb
