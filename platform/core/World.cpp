/*
 * Keeps the scene's objects in slots and takes them through activation, start, the frame phases
 * and removal, with lookups by id, tag and path. Spawning makes a tree live and runs Awake and
 * OnEnable; RunStart later runs Start and enters components in the lists that the update phases
 * walk. Removal has two stages: DestroyNow runs hooks and unlinks, then FreeDestroyed releases
 * memory, so raw pointers held by loops in between stay valid. Hooks can call back into the world,
 * so state flags are set before the hook they belong to.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Assert.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"

namespace fb {

namespace {
World* g_current = nullptr;
uint32_t g_nextGen = 1;  // unique across every world of the run
uint32_t NextGen() {
  uint32_t g = g_nextGen++;
  // Generation 0 marks a freed slot, so the counter skips it: after 0xffffffff is handed out, the
  // next one is 1.
  if (g_nextGen == 0) g_nextGen = 1;
  return g;
}
}  // namespace

GameObject* ResolveObject(SlotId id) {
  return g_current ? g_current->Resolve(id) : nullptr;
}
Component* ResolveComponent(SlotId id) {
  return g_current ? g_current->ResolveComponent(id) : nullptr;
}
SlotId IdOf(const GameObject* o) {
  return o->id();
}
SlotId IdOf(const Component* c) {
  return c->id();
}

World::World(Log& log, RoutineScheduler* routines) : log_(log), routines_(routines) {}

World::~World() {
  // Teardown without hooks: the engine runs DestroyAll first when hooks must run.
  tearingDown_ = true;
  // The phase lists hold raw component pointers, so they are emptied before the objects that own
  // those components go.
  update_.clear();
  lateUpdate_.clear();
  fixedUpdate_.clear();
  objects_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() {
  return g_current;
}
void World::SetCurrent(World* w) {
  g_current = w;
}

GameObject& World::CreateObject(std::string name) {
  uint32_t index;
  // A freed index is reused with a new generation. If slot 3 held generation 7 and is refilled
  // with generation 20, an old id {3, 7} no longer matches.
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.gen = NextGen();
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  slot.object->id_ = {index, slot.gen};
  // An object joins its tag's list at creation, before it is spawned, so tag lookups must filter
  // out trees that are not in the scene.
  JoinTag(*slot.object, InternTag(slot.object->tag_));
  ++liveObjects_;
  return *slot.object;
}

void World::RegisterComponent(Component& c) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  components_[index].component = &c;
  components_[index].gen = NextGen();
  c.id_ = {index, components_[index].gen};
  ++componentsVersion_;
}

// Returns null for an index out of range, a freed slot or a generation that has moved on, so an id
// can be kept after its object is gone.
GameObject* World::Resolve(SlotId id) const {
  if (id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.gen == id.gen ? s.object.get() : nullptr;
}

Component* World::ResolveComponent(SlotId id) const {
  if (id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.gen == id.gen ? s.component : nullptr;
}

// Puts a built, unattached tree into the scene, under a live parent or as a root. The whole
// subtree is live and linked before activation, so hooks see a complete tree. If the tree's own
// flag or the parent is inactive, no hooks run until a later activation.
void World::Spawn(GameObject& root, GameObject* parent) {
  if (root.live_ || root.destroyed_ || root.prototype_)
    throw Fault("the object is already in the scene, removed, or a template's own");
  if (root.parent_) throw Fault("only the top of a built tree can be spawned");
  if (parent && (parent->destroyed_ || !parent->live_))
    FailSpawn(root, parent->destroyed_
                        ? "cannot attach a copy under an object that is being destroyed"
                        : "cannot attach a copy under an object not in the scene");
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* o : all) o->live_ = true;
  if (parent) {
    root.parent_ = parent;
    parent->children_.push_back(&root);
    // The local fields are unchanged, but the world pose now depends on the parent, so mirrors
    // need a fresh stamp.
    root.transform_.Touch();
    ++hierarchyVersion_;
  } else {
    AddRoot(root);
  }
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  if (root.activeSelf_ && parentActive) ActivateTree(root);
}

// Disposes of a copy that could not be attached, then throws in every case. The tree is only
// queued here; FreeDestroyed releases it later, and no hooks run for it.
void World::FailSpawn(GameObject& root, const char* why) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* o : all) {
    o->destroyed_ = true;
    toFree_.push_back(o);
  }
  throw Fault(why);
}

// Template objects stay allocated but leave the live count. An object already marked is not
// subtracted twice, and FreeObject skips the subtraction for prototypes, so the count stays
// balanced.
void World::MarkPrototype(GameObject& root) {
  FB_ASSERT(!root.live_ && !root.parent_, "only an unattached tree becomes a template's");
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* o : all) {
    if (!o->prototype_) --liveObjects_;
    o->prototype_ = true;
  }
}

void World::Discard(GameObject& root) {
  FB_ASSERT(!root.live_ && !root.parent_, "only an unattached tree is discarded");
  // The subtree is listed in full before anything is freed, because the walk reads the children
  // lists of the objects about to go.
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* o : all) {
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;  // never started: in no frame list
  }
  for (GameObject* o : all) FreeObject(*o);
}

// Appends parents before their children, depth first. DestroyNow relies on this order when it runs
// OnDestroy.
void World::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (GameObject* c : o.children_) CollectSubtree(*c, out);
}

// Names the component whose code is executing: a hook's if one is set, otherwise the owner of the
// running routine. That owner is a packed id with the index in the low 32 bits and the generation
// in the high 32, so 0x0000000500000002 is index 2, generation 5. An owner of 0 means no routine,
// and one already freed resolves to null.
Component* World::RunningComponent() const {
  if (running_) return const_cast<Component*>(running_);
  if (routines_ && routines_->runningOwner()) {
    uint64_t owner = routines_->runningOwner();
    return ResolveComponent(
        {static_cast<uint32_t>(owner & 0xffffffffu), static_cast<uint32_t>(owner >> 32)});
  }
  return nullptr;
}

// A null component stands for the engine itself, which is logged with the path "-".
void World::ReportFault(const Component* c, const char* what, const std::string& message) {
  std::string who = c ? c->TypeName() : std::string("engine");
  std::string path = c ? c->gameObject().path() : std::string("-");
  log_.Write(LogLevel::Error, who + " on " + path + ": " + what + ": " + message);
}

// --- activation -----------------------------------------------------------------------------

void World::OnSetActive(GameObject& o, bool active) {
  // Nothing runs for an object outside the scene; Spawn reads its activeSelf_ flag when it enters.
  if (!o.live_ || o.destroyed_) return;
  bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
  if (active && parentActive && !o.activeInHierarchy_) ActivateTree(o);
  if (!active && o.activeInHierarchy_) DeactivateTree(o);
}

// The caller passes the active state from before the move, since the new parent alone cannot show
// whether it changed. Hooks run only on a real change: moving between two active parents triggers
// neither activation nor deactivation.
void World::OnParentChanged(GameObject& o, bool wasActive) {
  if (!o.live_ || o.destroyed_) return;
  ++hierarchyVersion_;
  bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
  bool nowActive = o.activeSelf_ && parentActive;
  if (nowActive && !wasActive) ActivateTree(o);
  if (!nowActive && wasActive) DeactivateTree(o);
}

void World::ActivateTree(GameObject& o) {
  std::vector<GameObject*> order;
  MarkActive(o, order);
  RunActivationHooks(order);
}

// Every object of the newly active subtree reads as active before the first hook runs, so a
// creation hook finds its siblings by tag.
void World::MarkActive(GameObject& o, std::vector<GameObject*>& order) {
  if (o.destroyed_) return;
  o.activeInHierarchy_ = true;
  order.push_back(&o);
  // A child switched off by its own flag is skipped together with everything below it. One that is
  // already active has been handled.
  for (GameObject* ch : o.children_)
    if (ch->activeSelf_ && !ch->activeInHierarchy_) MarkActive(*ch, order);
}

// Runs Awake if still due, then OnEnable, one component at a time in the given order. Conditions
// are tested again after each hook, because a hook may deactivate or destroy the object. The index
// loop allows for hooks that add components and so reallocate the list.
void World::RunActivationHooks(const std::vector<GameObject*>& order) {
  for (GameObject* g : order) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      if (!g->activeInHierarchy_ || g->destroyed_) break;  // a hook deactivated this object
      Component* c = g->components_[i].get();
      if (!c->awoken_) {
        // Set before the call, so an activation nested inside Awake does not run it a second time.
        c->awoken_ = true;
        Guard(c, "Awake", [c] { c->Awake(); });
        if (!g->activeInHierarchy_) break;
      }
      if (c->enabled_ && !c->runnable_) {
        c->runnable_ = true;
        ++componentsVersion_;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        // If OnEnable switched the component off again it is queued all the same; RunStart holds
        // it until it is runnable.
        MarkPendingStart(*c);
      }
    }
  }
}

// Brings a set of roots in together. All of them become live and listed, then all active ones are
// marked, and only then do hooks run, so an Awake in the first root can already find objects of
// the last by tag. Calling Spawn for each root would not give that.
void World::SpawnRoots(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> order;
  for (GameObject* r : roots) {
    FB_ASSERT(!r->live_ && !r->parent_ && !r->destroyed_, "a scene root is spawned once");
    std::vector<GameObject*> all;
    CollectSubtree(*r, all);
    for (GameObject* o : all) o->live_ = true;
    AddRoot(*r);
  }
  for (GameObject* r : roots)
    if (r->activeSelf_) MarkActive(*r, order);
  RunActivationHooks(order);
}

// Turns a subtree inactive from the top down, running OnDisable for components that were runnable.
// The object reads as inactive before its first hook runs.
void World::DeactivateTree(GameObject& o) {
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // Routines stop for every component here, including those already disabled.
    if (routines_) routines_->StopOwner(OwnerKey(c->id_));
    if (c->runnable_) {
      c->runnable_ = false;
      ++componentsVersion_;
      Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  // Works on a copy, because OnDisable hooks may change the children list. The parent check then
  // skips a child that was moved elsewhere meanwhile.
  std::vector<GameObject*> kids = o.children_;
  for (GameObject* ch : kids)
    if (ch->parent_ == &o && ch->activeInHierarchy_) DeactivateTree(*ch);
}

void World::OnSetEnabled(Component& c, bool enabled) {
  FB_ASSERT(c.object_, "a component is enabled through its object");
  GameObject& o = *c.object_;
  // On an inactive or unspawned object no hook runs now; RunActivationHooks reads enabled_ when
  // the object becomes active.
  if (!o.live_ || !o.activeInHierarchy_ || o.destroyed_) return;
  if (enabled && !c.runnable_) {
    // Enabled from another hook of an activation still in progress: creation comes first.
    if (!c.awoken_) {
      c.awoken_ = true;
      Guard(&c, "Awake", [&c] { c.Awake(); });
      // Awake may have deactivated the object, disabled this component, or already enabled it
      // through a nested call. In each case OnEnable must not follow from here.
      if (!o.activeInHierarchy_ || o.destroyed_ || !c.enabled_ || c.runnable_) return;
    }
    c.runnable_ = true;
    ++componentsVersion_;
    Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
    MarkPendingStart(c);
  } else if (!enabled && c.runnable_) {
    c.runnable_ = false;
    ++componentsVersion_;
    Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
  }
}

// Queues a component for Start at most once. The queue holds ids, not pointers, so a component
// freed while waiting simply fails to resolve.
void World::MarkPendingStart(Component& c) {
  if (c.started_ || c.startPending_) return;
  c.startPending_ = true;
  pendingStart_.push_back(c.id_);
}

// --- phases ---------------------------------------------------------------------------------

void World::RunStart() {
  std::vector<SlotId> still;
  // Index loop: components that become pending during this phase also start in it.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = ResolveComponent(pendingStart_[i]);
    if (!c || c->destroyed_ || c->started_) continue;
    if (!c->runnable_) {
      // It stays queued with startPending_ still set, so enabling it again does not add a second
      // entry.
      still.push_back(pendingStart_[i]);
      continue;
    }
    c->startPending_ = false;
    c->started_ = true;
    // Disabling does not take a component off these lists; the phases check runnable_ instead, and
    // FreeDestroyed removes the entries.
    if (c->hooks_ & kHookUpdate) update_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdate_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixedUpdate_.push_back(c);
    Guard(c, "Start", [c] { c->Start(); });
  }
  pendingStart_ = std::move(still);
}

void World::RunUpdate() {
  // The count is fixed at the start, so components added during the phase wait for the next one.
  // Indexing stays valid if the list reallocates.
  const size_t n = update_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = update_[i];
    if (!c->runnable_) continue;
    Running scope(*this, c);
    // Caught for each component separately, so one that throws is reported and the rest still
    // update.
    try {
      c->Update();
    } catch (const std::exception& e) {
      ReportFault(c, "Update", e.what());
    } catch (...) {
      ReportFault(c, "Update", "unknown error");
    }
  }
}

void World::RunLateUpdate() {
  const size_t n = lateUpdate_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lateUpdate_[i];
    if (c->runnable_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
}

void World::RunFixedUpdate() {
  const size_t n = fixedUpdate_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdate_[i];
    if (c->runnable_) Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
}

// --- removal --------------------------------------------------------------------------------

void World::RequestDestroy(GameObject& o, double dueTime) {
  if (o.destroyed_) return;
  if (dueTime <= now_) {
    o.destroyRequested_ = true;
    destroyQueue_.push_back(ObjectRef(&o));
  } else {
    delayed_.push_back({ObjectRef(&o), dueTime});
  }
}

void World::EndOfFrame() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    // The small tolerance absorbs rounding: a due time of 0.1 + 0.2 comes out just above 0.3 but
    // still counts as reached when the clock reads 0.3.
    if (it->due <= now_ + 1e-9) {
      destroyQueue_.push_back(it->object);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Destruction hooks may request more removals; those go in the same flush.
  int round = 0;
  for (; round < kMaxRemovalRounds && !destroyQueue_.empty(); ++round) {
    std::vector<ObjectRef> batch;
    // Hooks add to the queue while this batch is walked, so the batch is taken out first and new
    // requests form the next round.
    batch.swap(destroyQueue_);
    for (ObjectRef& r : batch)
      if (GameObject* o = r.Get(); o && !o->destroyed_) DestroyNow(*o);
  }
  if (!destroyQueue_.empty())
    ReportFault(nullptr, "end of frame",
                "destruction hooks kept asking for removals after " + std::to_string(round) +
                    " rounds; " + std::to_string(destroyQueue_.size()) +
                    " wait for the next frame");
  // Freed only after every round, so hooks can still reach objects destroyed earlier in the flush.
  FreeDestroyed();
}

// Runs the removal hooks of a subtree and unlinks it, leaving the memory to FreeDestroyed.
// OnDisable comes first for the whole tree, then OnDestroy, parents before children.
void World::DestroyNow(GameObject& o) {
  // Marked before any hook runs: from here on nothing re-parents into or out of the subtree and
  // nothing reactivates it, so the deactivation hooks cannot bring it back. The list is the
  // world's own, reused from root to root of an unload; taken, so a nested removal gets another.
  std::vector<GameObject*> all;
  all.swap(subtree_);
  all.clear();
  CollectSubtree(o, all);
  for (GameObject* g : all) g->destroyed_ = true;
  if (o.activeInHierarchy_) DeactivateTree(o);
  for (GameObject* g : all) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // A component that never had Awake gets no OnDestroy.
      if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      // Stopped again after OnDestroy, since a hook may have started a routine after deactivation
      // stopped the earlier ones.
      if (routines_) routines_->StopOwner(OwnerKey(c->id_));
    }
  }
  // Only the top is unlinked; links inside the subtree stay as they are until it is freed.
  if (o.parent_) {
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    o.parent_ = nullptr;
  } else {
    DetachFromRoots(o);
  }
  toFree_.insert(toFree_.end(), all.begin(), all.end());
  // Keeps the larger of the two buffers, as a nested removal may have left its own. The old
  // pointers in it are cleared before the next use.
  if (all.capacity() > subtree_.capacity()) all.swap(subtree_);
}

void World::AddRoot(GameObject& o) {
  o.rootIndex_ = roots_.size();
  roots_.push_back(&o);
}

// The slot is the place plus one, so the first entry, moved_[0], gets slot 1 and 0 can mean not
// listed.
void World::NoteMoved(Transform& t) {
  moved_.push_back(&t);
  t.movedSlot_ = static_cast<uint32_t>(moved_.size());
}

void World::ForgetMoved(Transform& t) {
  if (!t.movedSlot_) return;
  if (t.movedSlot_ == moved_.size()) {  // just written: no gap
    moved_.pop_back();
    t.movedSlot_ = 0;
    return;
  }
  // The entry becomes a gap so that the other slots stay correct without shifting.
  moved_[t.movedSlot_ - 1] = nullptr;
  t.movedSlot_ = 0;
  // With no one taking the list (no physics), gaps would pile up as objects come and go.
  if (++movedGaps_ * 2 <= moved_.size()) return;
  // Compacts once gaps exceed half the list: with 4 entries a second gap gives 4 <= 4 and waits, a
  // third gives 6 > 4 and leaves one entry. Each survivor gets its new slot.
  size_t n = 0;
  for (Transform* m : moved_) {
    if (!m) continue;
    moved_[n++] = m;
    m->movedSlot_ = static_cast<uint32_t>(n);
  }
  moved_.resize(n);
  movedGaps_ = 0;
}

// Hands over the transforms written since the last call and empties the list. A nonzero quiet
// value leaves out those carrying it as their mirror note. Their slots are reset too, so the next
// write lists them again.
void World::TakeMovedTransforms(std::vector<Transform*>& into, uint64_t quiet) {
  into.clear();
  for (Transform* t : moved_) {
    if (!t) continue;
    t->movedSlot_ = 0;
    if (quiet == 0 || t->mirrorNote() != quiet) into.push_back(t);
  }
  moved_.clear();
  movedGaps_ = 0;
}

void World::DetachFromRoots(GameObject& o) {
  // An object that is not a listed root is left alone. The identity check matters because
  // rootIndex_ keeps its old value after an object leaves the list.
  if (o.rootIndex_ >= roots_.size() || roots_[o.rootIndex_] != &o) return;
  roots_[o.rootIndex_] = nullptr;
  // The list is compacted when more than half is gaps: of 5 roots, the third removal does it (6 >
  // 5). Unloading many roots therefore avoids shifting the list each time.
  if (++rootGaps_ * 2 > roots_.size()) CompactRoots();
}

// Closes gaps without reordering, because root order decides which of several tagged objects comes
// first.
void World::CompactRoots() const {
  size_t n = 0;
  for (GameObject* r : roots_) {
    if (!r) continue;
    r->rootIndex_ = n;
    roots_[n++] = r;
  }
  roots_.resize(n);
  rootGaps_ = 0;
}

// Releases everything queued in toFree_. Pointers in the phase lists and tag lists are dropped
// before the objects themselves, so neither is left pointing at freed memory.
void World::FreeDestroyed() {
  if (toFree_.empty()) return;
  for (GameObject* g : toFree_)
    for (auto& c : g->components_) c->destroyed_ = true;
  auto dead = [](Component* c) { return c->destroyed_; };
  std::erase_if(update_, dead);
  std::erase_if(lateUpdate_, dead);
  std::erase_if(fixedUpdate_, dead);
  // Through a list the world keeps, so an unload's frame does not free (or regrow) one as long
  // as the scene.
  std::vector<GameObject*> batch;
  batch.swap(freeing_);
  batch.clear();
  batch.swap(toFree_);
  // An unload frees a whole scene here: grow the free lists once, not a doubling at a time.
  size_t components = 0;
  for (GameObject* g : batch) components += g->components_.size();
  freeObjects_.reserve(freeObjects_.size() + batch.size());
  freeComponents_.reserve(freeComponents_.size() + components);
  // A tag's list loses its freed members in one sweep (or is emptied) instead of a swap with
  // its last member for each.
  leaving_.assign(tagged_.size(), 0);
  for (GameObject* g : batch) ++leaving_[g->tagId_];
  for (size_t tag = 0; tag < tagged_.size(); ++tag) {
    std::vector<GameObject*>& members = tagged_[tag];
    if (!leaving_[tag]) continue;
    // Every member is leaving, so the list is emptied without visiting them.
    if (leaving_[tag] == members.size()) {
      members.clear();
      continue;
    }
    size_t n = 0;
    for (GameObject* m : members) {
      if (m->destroyed_) continue;
      // Survivors move down, so each one's stored place must follow or a later LeaveTag would
      // overwrite the wrong entry.
      m->tagSlot_ = n;
      members[n++] = m;
    }
    members.resize(n);
  }
  // The tag lists were swept above and the stored places of these objects are out of date, so
  // FreeObject must not call LeaveTag.
  for (GameObject* g : batch) FreeObject(*g, false);
  batch.clear();
  if (batch.capacity() > freeing_.capacity()) freeing_.swap(batch);
}

// Returns an object's slot and its components' slots to the free lists, with generation 0 so that
// old ids stop resolving. The component ids are read first, since releasing the object destroys
// the components with it.
void World::FreeObject(GameObject& o, bool leaveTag) {
  for (auto& c : o.components_) {
    ComponentSlot& cs = components_[c->id_.index];
    cs.component = nullptr;
    cs.gen = 0;
    freeComponents_.push_back(c->id_.index);
  }
  if (leaveTag) LeaveTag(o);
  // Copied out because the reset below destroys the object, after which its id can no longer be
  // read.
  uint32_t index = o.id_.index;
  objects_[index].gen = 0;
  if (!o.prototype_) --liveObjects_;
  objects_[index].object.reset();
  freeObjects_.push_back(index);
}

// Hooks run between the removals below may re-parent, spawn or free objects, so the loops hold
// weak references, never raw pointers.
void World::DestroyScene() {
  std::vector<ObjectRef> doomed;
  doomed.swap(doomed_);
  doomed.clear();
  doomed.reserve(roots().size());
  // Nearly the whole scene may end up in this list, so room is made once.
  toFree_.reserve(toFree_.size() + liveObjects_);
  for (GameObject* r : roots())
    if (!r->persistent_) doomed.emplace_back(r);
  for (ObjectRef& r : doomed)
    if (GameObject* o = r.Get(); o && !o->destroyed_ && !o->persistent_) DestroyNow(*o);
  FreeDestroyed();
  // Done after freeing, so delayed removals whose object is gone are dropped while those of
  // persistent objects stay pending.
  std::erase_if(delayed_, [](const Delayed& d) { return d.object == nullptr; });
  doomed.clear();
  if (doomed.capacity() > doomed_.capacity()) doomed_.swap(doomed);
}

// Removes every root, persistent ones included, running their hooks. Each round takes the roots
// present at its start; the cap on rounds ends the loop when hooks keep creating objects, and what
// is left is reported.
void World::DestroyAll() {
  // Destruction hooks may make new objects; they go too, so every object gets its hooks.
  int round = 0;
  for (; round < kMaxRemovalRounds && !roots().empty(); ++round) {
    std::vector<ObjectRef> doomed(roots().begin(), roots().end());
    for (ObjectRef& r : doomed)
      if (GameObject* o = r.Get(); o && !o->destroyed_) DestroyNow(*o);
  }
  if (!roots().empty())
    ReportFault(nullptr, "quit",
                "destruction hooks kept making objects after " + std::to_string(round) +
                    " rounds; " + std::to_string(roots().size()) +
                    " roots are left without their destruction hooks");
  delayed_.clear();
  destroyQueue_.clear();
  FreeDestroyed();
}

void World::MarkPersistent(GameObject& o) {
  // The flag goes on the topmost ancestor because DestroyScene tests only roots, so the whole tree
  // is kept.
  GameObject* root = &o;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// --- lookups --------------------------------------------------------------------------------

void World::JoinTag(GameObject& o, TagId tag) {
  if (tag >= tagged_.size()) tagged_.resize(tag + 1);
  o.tagId_ = tag;
  o.tagSlot_ = tagged_[tag].size();
  tagged_[tag].push_back(&o);
}

// Constant-time removal: the last member takes the leaver's place, so removing A from A, B, C
// leaves C, B. List order therefore means nothing, and lookups sort by hierarchy position instead.
void World::LeaveTag(GameObject& o) {
  std::vector<GameObject*>& members = tagged_[o.tagId_];
  GameObject* last = members.back();
  members[o.tagSlot_] = last;
  last->tagSlot_ = o.tagSlot_;
  members.pop_back();
}

void World::Retag(GameObject& o, TagId tag) {
  LeaveTag(o);
  JoinTag(o, tag);
}

// True when the object and all its ancestors are active and the top is a listed root. The root
// check excludes trees not yet spawned and template objects, which sit in tag lists too.
bool World::ReachedByActiveWalk(const GameObject& o) const {
  const GameObject* top = &o;
  for (; top->parent_; top = top->parent_)
    if (!top->activeInHierarchy_) return false;
  return top->activeInHierarchy_ && top->rootIndex_ < roots_.size() &&
         roots_[top->rootIndex_] == top;
}

// The result points into tagged_, so it must not be held across a JoinTag that grows that list.
// Null means the tag is unknown or has no list yet.
const std::vector<GameObject*>* World::TagMembers(const std::string& tag) const {
  std::optional<TagId> id = FindTag(tag);
  if (!id || *id >= tagged_.size()) return nullptr;
  return &tagged_[*id];
}

// Where an object stands in a walk of the hierarchy: its root's place, then its place among
// each parent's children. Earlier in the walk is lexicographically smaller.

std::vector<size_t> World::WalkPosition(const GameObject& o) const {
  std::vector<size_t> pos;
  const GameObject* g = &o;
  // Places are collected from the object upwards, then reversed. The third child of the first
  // child of root 1 collects 2, 0, 1 and yields {1, 0, 2}. A parent, {1, 0}, is a prefix and so
  // sorts before its children.
  for (; g->parent_; g = g->parent_) {
    const auto& sib = g->parent_->children_;
    pos.push_back(size_t(std::find(sib.begin(), sib.end(), g) - sib.begin()));
  }
  pos.push_back(g->rootIndex_);
  std::reverse(pos.begin(), pos.end());
  return pos;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  const std::vector<GameObject*>* members = TagMembers(tag);
  if (!members) return nullptr;
  GameObject* found = nullptr;
  std::vector<size_t> foundAt;
  for (GameObject* o : *members) {
    if (!ReachedByActiveWalk(*o)) continue;
    if (!found) {
      found = o;
      continue;
    }
    // Positions are worked out only once a second candidate turns up, so a tag with a single
    // active holder costs no sibling searches.
    if (foundAt.empty()) foundAt = WalkPosition(*found);
    std::vector<size_t> at = WalkPosition(*o);
    if (at < foundAt) {
      found = o;
      foundAt = std::move(at);
    }
  }
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  const std::vector<GameObject*>* members = TagMembers(tag);
  if (!members) return {};
  std::vector<std::pair<std::vector<size_t>, GameObject*>> active;
  for (GameObject* o : *members)
    if (ReachedByActiveWalk(*o)) active.emplace_back(WalkPosition(*o), o);
  // Two objects never share a position, so the pointers in the pairs do not affect the order.
  std::sort(active.begin(), active.end());
  std::vector<GameObject*> out;
  out.reserve(active.size());
  for (auto& a : active) out.push_back(a.second);
  return out;
}

// Follows names separated by slashes, starting among the roots: "A/B" finds root A, then its child
// B. One match is chosen at each level with no backtracking, so a missing child under the chosen A
// gives null even if another A has it. An empty part is looked up as an empty name.
GameObject* World::FindByPath(const std::string& path) const {
  size_t start = 0;
  GameObject* cur = nullptr;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const std::vector<GameObject*>& pool = cur ? cur->children() : roots();
    GameObject* next = nullptr;
    // Prefer an active match, so a fresh scene's object wins over a stale inactive one.
    for (GameObject* o : pool)
      if (o->name() == part && !o->destroyRequested() &&
          (!next || (o->activeInHierarchy() && !next->activeInHierarchy())))
        next = o;
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

}  // namespace fb

// The narrow headers' calls (SceneQuery.h, SceneBuild.h, GuardedCall.h).
namespace fb {

// These free functions only forward to the world, so callers can use them with the narrow headers
// alone.
World* CurrentWorld() {
  return World::Current();
}
const std::vector<GameObject*>& SceneRoots(const World& w) {
  return w.roots();
}
GameObject* FindByPath(const World& w, const std::string& path) {
  return w.FindByPath(path);
}
GameObject* FindWithTag(const World& w, const std::string& tag) {
  return w.FindWithTag(tag);
}
std::vector<GameObject*> FindAllWithTag(const World& w, const std::string& tag) {
  return w.FindAllWithTag(tag);
}
size_t ObjectCount(const World& w) {
  return w.objectCount();
}
GameObject* ResolveObject(const World& w, SlotId id) {
  return w.Resolve(id);
}
Component* ResolveComponent(const World& w, SlotId id) {
  return w.ResolveComponent(id);
}
Log& WorldLog(World& w) {
  return w.log();
}
Component* RunningComponent(const World& w) {
  return w.RunningComponent();
}

GameObject& CreateObject(World& w, std::string name) {
  return w.CreateObject(std::move(name));
}
void Spawn(World& w, GameObject& root, GameObject* parent) {
  w.Spawn(root, parent);
}
void Discard(World& w, GameObject& root) {
  w.Discard(root);
}
void SpawnRoots(World& w, const std::vector<GameObject*>& roots) {
  w.SpawnRoots(roots);
}

// The callable arrives as a plain function pointer and an untyped argument, so callers need no
// template; the lambda adapts the pair to Guard.
bool GuardedCall(World& w, const Component* c, const char* what, void (*call)(void*), void* f) {
  return w.Guard(c, what, [&] { call(f); });
}

}  // namespace fb
