#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RunServices.h"
#include "platform/core/TickCounter.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace fb {
namespace {

SlotId SlotOf(uint64_t key) {
  return {static_cast<uint32_t>(key & 0xffffffffu), static_cast<uint32_t>(key >> 32)};
}

bool SameShape(const ShapeSpec& a, const ShapeSpec& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.height == b.height && a.center == b.center && a.points == b.points;
}

const char* HookName(ContactKind kind) {
  switch (kind) {
    case ContactKind::TriggerEnter:
      return "OnTriggerEnter";
    case ContactKind::TriggerStay:
      return "OnTriggerStay";
    case ContactKind::TriggerExit:
      return "OnTriggerExit";
    case ContactKind::CollisionEnter:
      return "OnCollisionEnter";
    case ContactKind::CollisionStay:
      return "OnCollisionStay";
    case ContactKind::CollisionExit:
      return "OnCollisionExit";
  }
  return "contact";
}

void Call(Component& c, ContactKind kind, Collider& other, Vec3 relativeVelocity) {
  switch (kind) {
    case ContactKind::TriggerEnter:
      c.OnTriggerEnter(other);
      return;
    case ContactKind::TriggerStay:
      c.OnTriggerStay(other);
      return;
    case ContactKind::TriggerExit:
      c.OnTriggerExit(other);
      return;
    default:
      break;
  }
  const Collision collision{other, relativeVelocity};
  switch (kind) {
    case ContactKind::CollisionEnter:
      c.OnCollisionEnter(collision);
      return;
    case ContactKind::CollisionStay:
      c.OnCollisionStay(collision);
      return;
    case ContactKind::CollisionExit:
      c.OnCollisionExit(collision);
      return;
    default:
      return;
  }
}

}  // namespace

namespace {
// The last engine asked and its physics. Every body and collider asks on each switch and removal,
// and the search casts each of the engine's systems: a scene unload spent a twentieth of its time
// there. Only a found system is kept, and it forgets itself when it goes.
RunServices* g_lastRun = nullptr;
PhysicsSystem* g_lastPhysics = nullptr;
}  // namespace

PhysicsSystem::~PhysicsSystem() {
  if (g_lastPhysics != this) return;
  g_lastRun = nullptr;
  g_lastPhysics = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  RunServices* e = RunServices::Current();
  if (!e) return nullptr;
  if (e == g_lastRun) return g_lastPhysics;
  PhysicsSystem* found = e->system<PhysicsSystem>();
  if (found) {
    g_lastRun = e;
    g_lastPhysics = found;
  }
  return found;
}

PhysicsSystem& InstallPhysics(RunServices& engine) {
  if (PhysicsSystem* existing = engine.system<PhysicsSystem>()) return *existing;
  return static_cast<PhysicsSystem&>(engine.AddSystem(std::make_unique<PhysicsSystem>(engine)));
}

double PhysicsSystem::StepSeconds() const {
  return TickCounter::Seconds(stepTicks_);
}

Collider* PhysicsSystem::Find(ColliderId id) const {
  if (!world_.IsValid(id)) return nullptr;
  return static_cast<Collider*>(engine_.world().ResolveComponent(SlotOf(world_.UserData(id))));
}

void PhysicsSystem::Error(const Component& c, const std::string& message) const {
  engine_.log().Write(LogLevel::Error,
                      c.TypeName() + " on " + c.gameObject().path() + ": " + message);
}

// --- colliders ------------------------------------------------------------------------------

void PhysicsSystem::EnableCollider(Collider& c) {
  if (!c.listed_) {
    c.listed_ = true;
    c.listIndex_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(c.id());
  }
  Transform& t = c.transform();
  // Switched back on unchanged: keep the world's collider, so a contact that only blinked
  // between two steps goes on as a stay.
  if (world_.IsValid(c.worldId_) && c.isTrigger == c.appliedTrigger_ &&
      t.lossyScale() == c.appliedScale_ && SameShape(c.Shape(), c.appliedShape_)) {
    world_.SetColliderEnabled(c.worldId_, true);
    c.poseKnown_ = false;
    if (world_.GetBody(c.worldId_).IsNull())
      world_.SetColliderPose(c.worldId_, t.position(), t.rotation());
    attachmentsDirty_ = true;  // its body may have come or gone while it was off
    return;
  }
  c.appliedShape_ = c.Shape();
  c.appliedScale_ = t.lossyScale();
  MakeCollider(c);
  // Straight onto its body when that is already there and where its transform says (no move
  // waits for the next step), rather than in the world on its own until then.
  Rigidbody* r = world_.IsValid(c.worldId_) ? c.attachedRigidbody() : nullptr;
  if (r && world_.IsValid(r->body_) && !r->hasMovePosition_ && !r->hasMoveRotation_ &&
      r->transform().position() == r->syncedPosition_ &&
      r->transform().rotation() == r->syncedRotation_)
    Attach(c);
}

// (Re)makes the world's collider from the applied shape and scale, without a body.
void PhysicsSystem::MakeCollider(Collider& c) {
  if (world_.IsValid(c.worldId_)) world_.DestroyCollider(c.worldId_);
  c.worldId_ = {};
  c.body_ = {};
  c.rigidbody_ = {};
  c.ownBody_ = false;
  c.poseKnown_ = false;
  c.localKnown_ = false;
  if (const char* why = PhysicsWorld::CheckShape(c.appliedShape_)) {
    Error(c, why);
    return;
  }
  Transform& t = c.transform();
  ColliderId id = world_.CreateCollider(c.appliedShape_, c.isTrigger, t.position(), t.rotation(),
                                        c.appliedScale_, World::OwnerKey(c.id()));
  if (id.IsNull()) {
    Error(c, "its object's position, rotation or scale is not a finite number");
    return;
  }
  c.worldId_ = id;
  c.appliedTrigger_ = c.isTrigger;
  attachmentsDirty_ = true;
}

void PhysicsSystem::DisableCollider(Collider& c) {
  if (!world_.IsValid(c.worldId_)) return;
  // Switched off with its object, ahead of the body on it (or above it) that goes off with it.
  auto* r = c.body_.IsNull()
                ? nullptr
                : static_cast<Rigidbody*>(engine_.world().ResolveComponent(c.rigidbody_));
  const bool bodyGoing = r && r->isActiveAndEnabled() && !r->gameObject().activeInHierarchy();
  world_.SetColliderEnabled(c.worldId_, false, bodyGoing);
}

void PhysicsSystem::DestroyCollider(Collider& c) {
  if (!world_.IsValid(c.worldId_)) return;
  if (!world_.HasContacts(c.worldId_)) {
    world_.DestroyCollider(c.worldId_);
    c.worldId_ = {};
    c.body_ = {};
    c.ownBody_ = false;
    return;
  }
  // Its partners hear of it at the next step, after the component itself is gone.
  const GameObject& o = c.gameObject();
  Departed& d = departed_[World::OwnerKey(c.id())];
  d.name = o.name();
  d.tag = o.tag();
  d.type = c.type();
  d.isTrigger = c.isTrigger;
  d.center = c.center;
  d.position = o.transform().position();
  d.rotation = o.transform().rotation();
  world_.DestroyCollider(c.worldId_);
  c.worldId_ = {};
  c.body_ = {};
  c.ownBody_ = false;
}

// --- bodies ---------------------------------------------------------------------------------

void PhysicsSystem::EnableBody(Rigidbody& r) {
  if (!r.listed_) {
    r.listed_ = true;
    r.listIndex_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(r.id());
  }
  if (world_.IsValid(r.body_)) return;
  Transform& t = r.transform();
  BodySpec d;
  d.position = t.position();
  d.rotation = t.rotation();
  d.mass = r.mass;
  d.kinematic = r.isKinematic;
  d.useGravity = r.useGravity;
  d.drag = r.drag;
  d.angularDrag = r.angularDrag;
  d.user = World::OwnerKey(r.id());
  BodyId id = world_.CreateBody(d);
  if (id.IsNull()) {
    Error(r, "its object's position or rotation is not a finite number");
    return;
  }
  r.body_ = id;
  r.appliedMass_ = r.mass;
  r.appliedDrag_ = r.drag;
  r.appliedAngularDrag_ = r.angularDrag;
  r.appliedGravity_ = r.useGravity;
  r.appliedKinematic_ = r.isKinematic;
  r.syncedPosition_ = d.position;
  r.syncedRotation_ = d.rotation;
  r.syncedAt_ = Transform::Now();
  world_.SetVelocity(id, r.velocity_);
  world_.SetAngularVelocity(id, r.angularVelocity_);
  world_.AddForce(id, r.pending_.force, ForceMode::Force);
  world_.AddForce(id, r.pending_.impulse, ForceMode::Impulse);
  world_.AddTorque(id, r.pending_.torque, ForceMode::Force);
  world_.AddTorque(id, r.pending_.torqueImpulse, ForceMode::Impulse);
  r.pending_ = {};
  r.velocity_ = {};
  r.angularVelocity_ = {};
  attachmentsDirty_ = true;
}

void PhysicsSystem::DisableBody(Rigidbody& r) {
  r.pending_ = {};
  r.velocity_ = {};
  r.angularVelocity_ = {};
  r.hasMovePosition_ = r.hasMoveRotation_ = false;
  if (!world_.IsValid(r.body_)) return;
  if (!r.stepVelocityHeld_) r.stepVelocity_ = world_.GetStepStartVelocity(r.body_);
  r.stepVelocityHeld_ = true;
  // Its colliders stay where it left them until the next step finds them a new place. Destroyed
  // with its object while the hierarchy is as the last step attached them, every collider on it
  // is on that object or below it and goes in the same removal: none needs a place.
  const bool collidersGoing =
      r.gameObject().beingDestroyed() && engine_.world().hierarchyVersion() == seenHierarchy_;
  world_.DestroyBody(r.body_, collidersGoing);
  r.body_ = {};
  attachmentsDirty_ = true;
}

// --- the step -------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(double dt) {
  const uint64_t start = TickCounter::Now();
  ChooseVisits();
  PushBodies();
  SyncColliders();
  world_.Step(static_cast<float>(dt));
  WriteBack();
  Deliver();
  stepTicks_ += TickCounter::Now() - start;
}

// Most steps look only at what may have changed: bodies and colliders on or under a transform
// written since the last step, kinematic bodies, and bodies given a move. Anything switched on,
// off or reparented, or any write to a body's or collider's fields, makes the step look at all.
void PhysicsSystem::ChooseVisits() {
  World& w = engine_.world();
  ++step_;
  resolve_ = attachmentsDirty_ || w.hierarchyVersion() != seenHierarchy_;
  attachmentsDirty_ = false;
  seenHierarchy_ = w.hierarchyVersion();
  all_ = resolve_ || WatchedWrites::count() != seenWrites_;
  seenWrites_ = WatchedWrites::count();
  visitBodies_.clear();
  visitColliders_.clear();
  if (w.hierarchyVersion() != quietHierarchy_ || w.componentsVersion() != quietComponents_) {
    static uint64_t notes = 0;  // one engine thread
    quietNote_ = ++notes;
    quietHierarchy_ = w.hierarchyVersion();
    quietComponents_ = w.componentsVersion();
  }
  // Most written transforms (bones, fish, cameras) are known to have nothing of physics on or
  // under them: they are left out as they are taken, not looked at again.
  w.TakeMovedTransforms(moved_, quietNote_);
  if (all_) return;
  for (uint32_t at : kinematics_)
    if (auto* r = static_cast<Rigidbody*>(w.ResolveComponent(bodies_[at]))) Visit(*r);
  for (SlotId id : movers_)
    if (auto* r = static_cast<Rigidbody*>(w.ResolveComponent(id))) Visit(*r);
  for (Transform* t : moved_) VisitTree(w, *t);
  // In the order they were first switched on, as a look at all of them would go; most steps
  // find them in that order already.
  if (!std::is_sorted(visitBodies_.begin(), visitBodies_.end()))
    std::sort(visitBodies_.begin(), visitBodies_.end());
  if (!std::is_sorted(visitColliders_.begin(), visitColliders_.end()))
    std::sort(visitColliders_.begin(), visitColliders_.end());
}

PhysicsSystem::Kind PhysicsSystem::KindOf(const Component& c) {
  auto classify = [&c] {
    if (dynamic_cast<const Rigidbody*>(&c)) return Kind::Body;
    return dynamic_cast<const Collider*>(&c) ? Kind::Shape : Kind::Other;
  };
  // Components made without a registered type have no entry to share.
  if (!c.type()) return classify();
  auto& cached = kindCache_[(reinterpret_cast<uintptr_t>(c.type()) >> 4) % kindCache_.size()];
  if (cached.first == c.type()) return cached.second;
  auto [it, fresh] = kinds_.try_emplace(c.type(), Kind::Other);
  if (fresh) it->second = classify();
  cached = {c.type(), it->second};
  return it->second;
}

void PhysicsSystem::VisitTree(World& w, Transform& t) {
  // Most written transforms (bones, fish, cameras) have nothing of physics on or under them.
  if (t.mirrorNote() == quietNote_) return;
  const SlotId owner = t.gameObject().id();
  const uint32_t slot = t.mirrorSlot();
  if (slot == 0 || slot > subtrees_.size() || subtrees_[slot - 1].owner != owner) {
    // Places of objects gone are not reused one by one; past the objects there are, all go.
    if (subtrees_.size() > 2 * w.objectCount() + 1024) subtrees_.clear();
    subtrees_.emplace_back().owner = owner;
    t.SetMirrorSlot(static_cast<uint32_t>(subtrees_.size()));
  }
  Subtree& tree = subtrees_[t.mirrorSlot() - 1];
  bool fresh = tree.hierarchy == w.hierarchyVersion() && tree.components == w.componentsVersion();
  for (int pass = 0; pass < 2; ++pass) {
    if (!fresh) {
      tree.hierarchy = w.hierarchyVersion();
      tree.components = w.componentsVersion();
      tree.found.clear();
      Collect(t.gameObject(), tree.found);
    }
    // A slot freed since the walk means an object left the subtree: walk it again.
    bool gone = false;
    for (const auto& [id, body] : tree.found) {
      Component* comp = w.ResolveComponent(id);
      if (!comp) {
        gone = true;
        break;
      }
      if (body) {
        Visit(*static_cast<Rigidbody*>(comp));
        continue;
      }
      auto* c = static_cast<Collider*>(comp);
      if (c->listed_ && c->visitedAt_ != step_) {
        c->visitedAt_ = step_;
        visitColliders_.push_back(c->listIndex_);
      }
    }
    if (!gone) {
      if (tree.found.empty()) t.SetMirrorNote(quietNote_);
      return;
    }
    fresh = false;
  }
}

void PhysicsSystem::Collect(const GameObject& o, std::vector<std::pair<SlotId, bool>>& found) {
  for (const auto& comp : o.components()) {
    const Kind kind = KindOf(*comp);
    if (kind != Kind::Other) found.push_back({comp->id(), kind == Kind::Body});
  }
  for (const GameObject* child : o.children()) Collect(*child, found);
}

void PhysicsSystem::Visit(Rigidbody& r) {
  if (!r.listed_ || r.visitedAt_ == step_) return;
  r.visitedAt_ = step_;
  visitBodies_.push_back(r.listIndex_);
}

void PhysicsSystem::PushBodies() {
  World& w = engine_.world();
  if (!all_) {
    for (uint32_t at : visitBodies_)
      if (auto* r = static_cast<Rigidbody*>(w.ResolveComponent(bodies_[at]))) Push(*r);
    return;
  }
  kinematics_.clear();
  size_t keep = 0;
  for (SlotId id : bodies_) {
    auto* r = static_cast<Rigidbody*>(w.ResolveComponent(id));
    if (!r) continue;
    r->listIndex_ = static_cast<uint32_t>(keep);
    bodies_[keep++] = id;
    Push(*r);
    if (r->isActiveAndEnabled() && !r->body_.IsNull() && r->appliedKinematic_)
      kinematics_.push_back(r->listIndex_);
  }
  bodies_.resize(keep);
}

void PhysicsSystem::Push(Rigidbody& r) {
  // A body is made valid or not at all, and its id is cleared when it goes.
  if (!r.isActiveAndEnabled() || r.body_.IsNull()) return;
  const BodyId b = r.body_;
  if (r.mass != r.appliedMass_) world_.SetMass(b, r.appliedMass_ = r.mass);
  if (r.drag != r.appliedDrag_) world_.SetDrag(b, r.appliedDrag_ = r.drag);
  if (r.angularDrag != r.appliedAngularDrag_)
    world_.SetAngularDrag(b, r.appliedAngularDrag_ = r.angularDrag);
  if (r.useGravity != r.appliedGravity_) world_.SetUseGravity(b, r.appliedGravity_ = r.useGravity);
  if (r.isKinematic != r.appliedKinematic_)
    world_.SetKinematic(b, r.appliedKinematic_ = r.isKinematic);

  // A kinematic body's target, or a dynamic body moved by game code since the last step.
  Transform& t = r.gameObject().transform();
  if (r.hasMovePosition_ || r.hasMoveRotation_ || t.worldChangedAt() > r.syncedAt_) {
    Vec3 p = r.hasMovePosition_ ? r.movePosition_ : t.position();
    Quat q = r.hasMoveRotation_ ? r.moveRotation_ : t.rotation();
    if (p != r.syncedPosition_ || q != r.syncedRotation_) {
      world_.SetPose(b, p, q);
      r.syncedPosition_ = p;
      r.syncedRotation_ = q;
    }
    r.syncedAt_ = Transform::Now();
  }
  r.stepVelocityHeld_ = r.appliedKinematic_;
  if (r.stepVelocityHeld_) r.stepVelocity_ = world_.GetVelocity(b);
}

void PhysicsSystem::SyncColliders() {
  World& w = engine_.world();
  if (!all_) {
    for (uint32_t at : visitColliders_)
      if (auto* c = static_cast<Collider*>(w.ResolveComponent(colliders_[at]))) Sync(*c);
    return;
  }
  size_t keep = 0;
  for (SlotId id : colliders_) {
    auto* c = static_cast<Collider*>(w.ResolveComponent(id));
    if (!c) continue;
    c->listIndex_ = static_cast<uint32_t>(keep);
    colliders_[keep++] = id;
    Sync(*c);
  }
  colliders_.resize(keep);
}

void PhysicsSystem::Sync(Collider& c) {
  if (!c.isActiveAndEnabled()) return;
  // Part of its body's own shape: it moves with the body and costs nothing here.
  if (c.ownBody_ && !resolve_ && c.isTrigger == c.appliedTrigger_) return;
  if (c.worldId_.IsNull()) return;
  if (c.isTrigger != c.appliedTrigger_) {
    MakeCollider(c);
    if (!world_.IsValid(c.worldId_)) return;
    Attach(c);
  } else if (resolve_) {
    Attach(c);  // a reparented collider may have gained or lost its body
  }

  // Nothing on the way up from it has changed since its pose was last compared: neither its
  // place in the world nor its place on a body can have moved.
  World& w = engine_.world();
  Transform& t = c.gameObject().transform();
  const bool known = c.body_.IsNull() ? c.poseKnown_ : c.localKnown_;
  if (known && t.worldChangedAt() <= c.syncedAt_) return;
  c.syncedAt_ = Transform::Now();
  if (c.body_.IsNull()) {
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (c.poseKnown_ && p == c.syncedPosition_ && q == c.syncedRotation_) return;
    world_.SetColliderPose(c.worldId_, p, q);
    c.syncedPosition_ = p;
    c.syncedRotation_ = q;
    c.poseKnown_ = true;
    return;
  }
  // On a descendant of its body's object it may have moved relative to the body.
  auto* r = static_cast<Rigidbody*>(w.ResolveComponent(c.rigidbody_));
  if (!r || &r->gameObject() == &c.gameObject()) return;
  const Transform& bt = r->transform();
  Quat inv = Quat::Inverse(bt.rotation());
  Vec3 lp = inv * (t.position() - bt.position());
  Quat lq = inv * t.rotation();
  if (c.localKnown_ && lp == c.localPosition_ && lq == c.localRotation_) return;
  world_.SetColliderPose(c.worldId_, t.position(), t.rotation());
  c.localPosition_ = lp;
  c.localRotation_ = lq;
  c.localKnown_ = true;
}

// Puts a collider on the body it belongs to now, or off the one it no longer belongs to.
void PhysicsSystem::Attach(Collider& c) {
  Rigidbody* r = c.attachedRigidbody();
  const BodyId want = r && world_.IsValid(r->body_) ? r->body_ : BodyId{};
  const BodyId have = world_.GetBody(c.worldId_);
  c.poseKnown_ = false;
  if (want == have) {
    if (c.body_ != have) c.localKnown_ = false;
    c.body_ = have;
    c.rigidbody_ = have.IsNull() ? SlotId{} : r->id();
    c.ownBody_ = !have.IsNull() && &r->gameObject() == &c.gameObject();
    return;
  }
  if (!want.IsNull()) {
    world_.AttachCollider(want, c.worldId_);
    // Bodies were just put where their transforms are, so this is its place on the body.
    Transform& t = c.transform();
    world_.SetColliderPose(c.worldId_, t.position(), t.rotation());
    c.body_ = want;
    c.rigidbody_ = r->id();
    c.ownBody_ = &r->gameObject() == &c.gameObject();
    c.localKnown_ = false;
    return;
  }
  // Still on a body that is no longer its own (it was moved away from it): the world has no way
  // to take it off, so it starts again without one.
  MakeCollider(c);
}

void PhysicsSystem::MoveRequested(const Rigidbody& r) {
  movers_.push_back(r.id());
}

// Writes back the bodies the step moved and those game code moved with MovePosition or
// MoveRotation; sleeping bodies are where their transforms say.
void PhysicsSystem::WriteBack() {
  World& w = engine_.world();
  written_.clear();
  auto take = [&](Rigidbody* r, int depth) {
    if (depth == 0) {
      Write(*r);
    } else {
      written_.push_back({depth, r->id()});
    }
  };
  for (BodyId b : world_.MovedBodies()) {
    auto* r = static_cast<Rigidbody*>(w.ResolveComponent(SlotOf(world_.UserData(b))));
    if (r && r->body_ == b && r->isActiveAndEnabled()) take(r, Depth(*r));
  }
  std::vector<SlotId> movers;
  movers.swap(movers_);  // moves requested by this step's hooks wait for the next step
  for (SlotId id : movers) {
    auto* r = static_cast<Rigidbody*>(w.ResolveComponent(id));
    if (!r || !(r->hasMovePosition_ || r->hasMoveRotation_)) continue;
    r->hasMovePosition_ = r->hasMoveRotation_ = false;
    if (!r->isActiveAndEnabled() || !world_.IsValid(r->body_)) continue;
    take(r, Depth(*r));
  }
  // A body under another body's object goes after it, so it lands where the step put it.
  std::stable_sort(written_.begin(), written_.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  for (const auto& [depth, id] : written_)
    if (auto* r = static_cast<Rigidbody*>(w.ResolveComponent(id))) Write(*r);
}

int PhysicsSystem::Depth(const Rigidbody& r) {
  int depth = 0;
  for (const GameObject* o = r.gameObject().parent(); o; o = o->parent()) ++depth;
  return depth;
}

void PhysicsSystem::Write(Rigidbody& r) {
  Transform& t = r.transform();
  t.SetPositionAndRotation(world_.GetPosition(r.body_), world_.GetRotation(r.body_));
  // What the transform reads back, so rounding under a parent is not taken for a teleport.
  r.syncedPosition_ = t.position();
  r.syncedRotation_ = t.rotation();
  r.syncedAt_ = Transform::Now();
  // Its own write needs no second look, unless something hangs below it.
  if (r.gameObject().children().empty()) engine_.world().ForgetMoved(t);
}

Vec3 PhysicsSystem::StepVelocity(const Collider& c) const {
  if (c.body_.IsNull()) return {};
  auto* r = static_cast<const Rigidbody*>(engine_.world().ResolveComponent(c.rigidbody_));
  if (!r) return {};
  return r->stepVelocityHeld_ ? r->stepVelocity_ : world_.GetStepStartVelocity(r->body_);
}

// --- contacts -------------------------------------------------------------------------------

Collider* PhysicsSystem::Side(uint64_t key, std::unordered_map<uint64_t, Departed>& departed,
                              std::vector<GameObject*>& standIns, bool& standIn) {
  World& w = engine_.world();
  standIn = false;
  if (Component* c = w.ResolveComponent(SlotOf(key))) return static_cast<Collider*>(c);
  auto it = departed.find(key);
  if (it == departed.end()) return nullptr;
  standIn = true;
  Departed& d = it->second;
  if (d.standIn) return d.standIn;
  // Never spawned: no hooks run on it, no lookup finds it, and it is discarded after delivery.
  GameObject& o = w.CreateObject(d.name);
  o.SetTag(d.tag);
  o.transform().SetPositionAndRotation(d.position, d.rotation);
  const TypeInfo* type = d.type;
  std::unique_ptr<Component> made = type && type->make ? type->make() : nullptr;
  if (!dynamic_cast<Collider*>(made.get())) {
    made = std::make_unique<BoxCollider>();
    type = ComponentRegistry::Instance().Find(typeid(BoxCollider));
  }
  auto& collider = static_cast<Collider&>(o.AttachComponent(std::move(made), 0, type));
  collider.isTrigger = d.isTrigger;
  collider.center = d.center;
  collider.SetEnabled(false);
  d.standIn = &collider;
  standIns.push_back(&o);
  return d.standIn;
}

void PhysicsSystem::Notify(SlotId selfId, SlotId otherId, ContactKind kind, Vec3 relativeVelocity) {
  World& w = engine_.world();
  auto* self = static_cast<Collider*>(w.ResolveComponent(selfId));
  if (!self) return;
  const size_t count = self->gameObject().components().size();
  const char* hook = HookName(kind);
  // By index over the components present now: hooks may add components, or unload the scene.
  for (size_t i = 0; i < count; ++i) {
    self = static_cast<Collider*>(w.ResolveComponent(selfId));
    auto* other = static_cast<Collider*>(w.ResolveComponent(otherId));
    if (!self || !other) return;
    Component* c = self->gameObject().components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    w.Guard(c, hook, [&] { Call(*c, kind, *other, relativeVelocity); });
  }
}

namespace {

int ContactPhase(ContactKind k) {  // 0 enter, 1 stay, 2 exit
  return (static_cast<int>(k) - static_cast<int>(ContactKind::TriggerEnter)) % 3;
}

// Whether anything on the collider's object hears of a contact going on; most resting
// contacts (a car on the street) have no one listening.
bool HearsStays(const Collider& c) {
  for (const auto& comp : c.gameObject().components())
    if ((comp->hooks() & kHookContactStay) && comp->isActiveAndEnabled()) return true;
  return false;
}

// The two components and the family of a pair, whichever world colliders they had.
std::tuple<bool, uint64_t, uint64_t> Partners(const ContactEvent& e) {
  return {e.kind <= ContactKind::TriggerExit, std::min(e.userA, e.userB),
          std::max(e.userA, e.userB)};
}

}  // namespace

// False only when the collider is known to have no one listening for stays (a departed one
// never has).
bool PhysicsSystem::MayHearStays(uint64_t key) {
  World& w = engine_.world();
  const size_t index = SlotOf(key).index;
  if (index >= hearing_.size()) hearing_.resize(index + 1);
  Hearing& h = hearing_[index];
  if (h.key != key || h.version != w.componentsVersion()) {
    auto* c = static_cast<Collider*>(w.ResolveComponent(SlotOf(key)));
    h = {key, w.componentsVersion(), c && HearsStays(*c)};
  }
  return h.hears;
}

void PhysicsSystem::Deliver() {
  World& w = engine_.world();
  const std::vector<ContactEvent>& contacts = world_.Contacts();
  // Hooks may switch colliders on and off, which must not disturb the list being delivered.
  // Resting contacts the same as last step's, with the same components listening: the same
  // ones get past the first look as then, and only those need copying.
  const uint64_t version = w.componentsVersion();
  if (world_.ContactsRepeated() && heardKnown_ && heardVersion_ == version) {
    events_.clear();
    for (uint32_t i : heard_) events_.push_back(contacts[i]);
  } else {
    events_ = contacts;
    heardKnown_ = false;
  }
  const bool record = !heardKnown_;
  if (record) heard_.clear();

  // A collider remade between steps (new shape, off its old body) is a new world collider, so its
  // pairs exit and enter again in the same step; to both sides that is one contact going on.
  std::set<std::tuple<bool, uint64_t, uint64_t>> exits, enters;
  for (const ContactEvent& e : events_) {
    if (ContactPhase(e.kind) == 0) enters.insert(Partners(e));
    if (ContactPhase(e.kind) == 2) exits.insert(Partners(e));
  }
  // Departures since the last step are the ones this step's exits can name.
  std::unordered_map<uint64_t, Departed> departed;
  departed.swap(departed_);
  std::vector<GameObject*> standIns;
  for (size_t i = 0; i < events_.size(); ++i) {
    ContactEvent e = events_[i];
    if (ContactPhase(e.kind) == 2 && enters.count(Partners(e))) continue;
    if (ContactPhase(e.kind) == 0 && exits.count(Partners(e)))
      e.kind = static_cast<ContactKind>(static_cast<int>(e.kind) + 1);
    if (ContactPhase(e.kind) == 1 && !MayHearStays(e.userA) && !MayHearStays(e.userB)) continue;
    if (record) heard_.push_back(static_cast<uint32_t>(i));
    bool standInA = false, standInB = false;
    Collider* a = Side(e.userA, departed, standIns, standInA);
    Collider* b = Side(e.userB, departed, standIns, standInB);
    if (!a || !b) continue;
    if (ContactPhase(e.kind) == 1 && !HearsStays(*a) && !HearsStays(*b)) continue;
    const SlotId aId = a->id(), bId = b->id();
    const Vec3 va = StepVelocity(*a), vb = StepVelocity(*b);
    if (!standInA) Notify(aId, bId, e.kind, vb - va);
    if (!standInB) Notify(bId, aId, e.kind, va - vb);
  }
  // What got past the first look holds for the next step while no hook changed who listens.
  if (record) {
    heardKnown_ = w.componentsVersion() == version;
    heardVersion_ = version;
  }
  for (GameObject* o : standIns) {
    // A hook may have hung it under a live object, or something under it; undo that first.
    if (o->parent()) o->SetParent(nullptr);
    std::vector<GameObject*> children = o->children();
    for (GameObject* ch : children) ch->SetParent(nullptr);
    w.Discard(*o);
  }
}

}  // namespace fb
