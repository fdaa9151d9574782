/*
 * Cross-checks the world's redundant bookkeeping and returns a message for each mismatch, changing
 * nothing. The first pass goes through the object slots and compares an object's handle, links,
 * flags and components with what its neighbours record. Later passes start from the other side,
 * from component slots, roots, hook lists, tag lists and removal queues, and look back at the
 * objects. Working both ways finds an object missing from a list as well as a stale entry in one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace fb {

namespace {
std::string Who(const GameObject& o) {
  return "'" + o.name() + "' (slot " + std::to_string(o.id().index) + ")";
}
}  // namespace

std::vector<std::string> World::Validate() const {
  std::vector<std::string> bad;
  auto fail = [&bad](std::string s) { bad.push_back(std::move(s)); };

  // Prototypes are left out, but a destroyed object still holding its slot is counted, since the
  // increment comes before the skip below: of five held objects, one a prototype and one
  // destroyed, four must match liveObjects_.
  size_t objects = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* o = objects_[i].object.get();
    if (!o) continue;
    if (!o->prototype_)
      ++objects;
    else if (o->live_)
      fail(Who(*o) + ": a template's own object is in the scene");
    if (o->id_.index != i || o->id_.gen != objects_[i].gen || !o->id_.gen)
      fail(Who(*o) + ": handle does not match its slot");
    if (o->world_ != this) fail(Who(*o) + ": belongs to another world");
    if (o->destroyed_) {
      if (std::find(toFree_.begin(), toFree_.end(), o) == toFree_.end())
        fail(Who(*o) + ": destroyed but not waiting to be freed");
      continue;
    }
    // Hierarchy: links both ways, no cycle, attached trees wholly attached.
    if (const GameObject* p = o->parent_) {
      if (Resolve(p->id_) != p)
        fail(Who(*o) + ": parent is not in the world");
      else if (std::count(p->children_.begin(), p->children_.end(), o) != 1)
        fail(Who(*o) + ": not listed once among its parent's children");
      if (p->live_ != o->live_) fail(Who(*o) + ": attached state differs from its parent's");
      // A chain without a cycle has fewer links than there are slots, so the walk gives up one
      // step past the slot count. With 3 slots a proper chain takes at most 2 steps, while a cycle
      // reaches 4 and is reported.
      size_t steps = 0;
      for (const GameObject* a = p; a && steps <= objects_.size(); a = a->parent_) ++steps;
      if (steps > objects_.size()) fail(Who(*o) + ": its parents form a cycle");
    } else if (o->live_) {
      if (o->rootIndex_ >= roots_.size() || roots_[o->rootIndex_] != o)
        fail(Who(*o) + ": spawned without a parent but not among the roots");
    }
    for (const GameObject* ch : o->children_)
      if (!ch || ch->parent_ != o) fail(Who(*o) + ": a child does not name it as parent");
    // Active flags follow the own flag and the parent's.
    bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
    // A root counts as having an active parent. An object with its own flag on must still be
    // inactive while it is unspawned or its parent is inactive.
    if (o->activeInHierarchy_ != (o->live_ && o->activeSelf_ && parentActive))
      fail(Who(*o) + ": active in hierarchy is " + (o->activeInHierarchy_ ? "on" : "off") +
           " against its own flag and its parent's");
    for (const auto& c : o->components_) {
      const std::string name = Who(*o) + " " + c->TypeName();
      if (c->object_ != o) fail(name + ": attached to another object");
      if (ResolveComponent(c->id_) != c.get()) fail(name + ": handle does not match its slot");
      if (c->runnable_ != (c->enabled_ && o->activeInHierarchy_))
        fail(name + ": runnable is " + (c->runnable_ ? "on" : "off") +
             " against its enabled flag and its object");
      // Tested one way only: a component that has woken may since have been disabled, so awoken_
      // without runnable_ is fine.
      if ((c->runnable_ || c->started_) && !c->awoken_) fail(name + ": running before Awake");
    }
  }
  if (objects != liveObjects_)
    fail("object count " + std::to_string(liveObjects_) + " but " + std::to_string(objects) +
         " objects are held");

  for (size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i].component;
    if (!c) continue;
    if (c->id_.index != i || c->id_.gen != components_[i].gen)
      fail("component slot " + std::to_string(i) + ": handle does not match");
    else if (!c->object_ || Resolve(c->object_->id_) != c->object_)
      fail("component slot " + std::to_string(i) + ": its object is not in the world");
  }

  size_t gaps = 0;
  // Reads roots_ directly, as roots() would close the gaps before they could be counted.
  for (size_t i = 0; i < roots_.size(); ++i) {
    const GameObject* r = roots_[i];
    if (!r) {
      ++gaps;
    } else if (Resolve(r->id_) != r) {
      fail("root " + std::to_string(i) + " is not in the world");
    } else if (r->parent_ || !r->live_ || r->rootIndex_ != i) {
      fail(Who(*r) + ": listed as root " + std::to_string(i) + " but is not one");
    }
  }
  if (gaps != rootGaps_)
    fail("the roots have " + std::to_string(gaps) + " gaps, not " + std::to_string(rootGaps_));

  for (const auto* list : {&update_, &lateUpdate_, &fixedUpdate_})
    for (const Component* c : *list)
      if (ResolveComponent(c->id_) != c || !c->started_ || c->destroyed_)
        fail("a frame hook list holds a component that is gone or never started");

  // Each object sits once in its tag's list, at the place it keeps.
  size_t tagged = 0;
  for (size_t tag = 0; tag < tagged_.size(); ++tag) {
    tagged += tagged_[tag].size();
    // An object keeps one tag and one slot, so a second listing fails here. The total is compared
    // below with all held objects, prototypes included, which shows up one that no list has.
    for (size_t i = 0; i < tagged_[tag].size(); ++i) {
      const GameObject* o = tagged_[tag][i];
      if (!o || Resolve(o->id_) != o)
        fail("tag list " + std::to_string(tag) + " holds an object that is gone");
      else if (o->tagId_ != tag || o->tagSlot_ != i)
        fail(Who(*o) + ": not where its tag's list has it");
    }
  }
  size_t held = 0;
  for (const ObjectSlot& slot : objects_) held += slot.object ? 1 : 0;
  if (tagged != held)
    fail("the tag lists hold " + std::to_string(tagged) + " objects, not " + std::to_string(held));

  // Pending removals point at objects still waiting for them.
  for (const ObjectRef& r : destroyQueue_)
    if (const GameObject* o = r.Get(); o && !o->destroyRequested_ && !o->destroyed_)
      fail(Who(*o) + ": queued for removal without being marked");
  // The other half of the first pass's test: there a destroyed object must be on this list, here
  // an entry must be destroyed and still hold its slot.
  for (const GameObject* o : toFree_)
    if (Resolve(o->id_) != o || !o->destroyed_) fail("an object waiting to be freed is not marked");
  return bad;
}

}  // namespace fb
