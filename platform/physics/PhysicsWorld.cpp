#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/core/TickCounter.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/ObjectPool.h"
#include "platform/physics/PairCache.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/TriggerDispatcher.h"

namespace fb {
namespace {

// Bullet pairs two objects when each one's group is in the other's mask. Solid pairs need a
// dynamic side; triggers meet everything, including statics and kinematics, which Bullet's
// default filters would keep apart; rays never see triggers.
constexpr int kGroupDynamic = 1 << 0;
constexpr int kGroupKinematic = 1 << 1;
constexpr int kGroupStatic = 1 << 2;
constexpr int kGroupTrigger = 1 << 3;
constexpr int kGroupRay = 1 << 4;
constexpr int kMaskDynamic =
    kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTrigger | kGroupRay;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger | kGroupRay;
constexpr int kMaskStatic = kGroupDynamic | kGroupTrigger | kGroupRay;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTrigger;
constexpr int kMaskRayTargets = kGroupDynamic | kGroupKinematic | kGroupStatic;

constexpr float kMinMass = 1e-7f;
constexpr float kMaxMass = 1e9f;
// Bullet's defaults (0.8 m/s, 1 rad/s) freeze bodies that are still visibly sliding.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Compounds this small are faster to scan than to keep a tree for.
constexpr int kCompoundTreeMinChildren = 8;
// How much larger than its shape a moved solid without a body keeps its broadphase bounds: a
// fixed room plus as many of its last moves.
constexpr float kStaticBoundsSlack = 0.5f;
constexpr float kStaticBoundsSteps = 4.0f;
// What an unloaded scene left (its broadphase tree's nodes and proxies, its pair partner lists,
// shapes and objects) freed each step after it, all kinds together: about 0.2 ms a step.
constexpr int kFreedPerStep = 4096;

bool Finite(float f) {
  return std::isfinite(f);
}
bool Finite(Vec3 v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(Quat q) {
  return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 ToFb(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Callers may hand in unnormalised rotations; a zero one means no rotation.
btQuaternion ToBt(Quat q) {
  float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (std::fabs(len2 - 1) < 1e-6f) return {q.x, q.y, q.z, q.w};
  if (!(len2 > 1e-12f)) return btQuaternion::getIdentity();
  float inv = 1.0f / std::sqrt(len2);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}
Quat ToFb(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(Vec3 p, Quat q) {
  return btTransform(ToBt(q), ToBt(p));
}
btTransform Offset(Vec3 v) {
  return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

float CleanMass(float m) {
  return Finite(m) ? std::clamp(m, kMinMass, kMaxMass) : 1.0f;
}
float CleanDrag(float d) {
  return Finite(d) && d > 0 ? d : 0.0f;
}

bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// With a filter installed Bullet leaves the group test to it. On top of that, a body's own
// colliders never meet each other (a trigger on a body sits inside its solid shape).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    int body0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    int body1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    return body0 == 0 || body0 != body1;
  }
};

// Closest hit, plus which child of a compound was hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  int child = -1;
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Bullet's default pools (4096 contact manifolds and pair algorithms) are written through when
// the world is made: megabytes touched before the first frame. Past the pool Bullet takes from
// the heap, so a smaller pool only starts faster.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}
}  // namespace

struct PhysicsWorld::Impl {
  struct Collider {
    uint32_t gen = 0;
    bool live = false;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;  // its own object is in the world (triggers, solids without a body)
    bool queued = false;   // in pendingAdds
    uint32_t body = 0;     // owning body's slot + 1; 0 for none
    uint64_t user = 0;
    Vec3 center;    // scaled offset from the owner
    Vec3 position;  // owner pose, while without a body
    Quat rotation;
    btTransform local;             // shape pose relative to the body, while on one
    bool localIsIdentity = false;  // most colliders sit at their body's origin: skip the product
    std::unique_ptr<btCollisionShape> shape;
    Pooled<btCollisionObject> object;
  };

  struct Body {
    uint32_t gen = 0;
    bool live = false;
    bool kinematic = false;
    bool useGravity = true;
    bool inWorld = false;
    bool reshape = false;   // its shape still holds a collider switched off since, in reshapes
    Vec3 startVelocity;     // as the last step began, for collision reports
    int dynamicIndex = -1;  // place in the dynamic lists
    uint64_t user = 0;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    // The pose while there is no Bullet body. A kinematic body with only triggers never gets
    // one: a mover then costs its trigger objects and nothing else.
    Vec3 position;
    Quat rotation;
    // A kinematic body out of the world moves without Bullet, so its last step's motion is kept
    // here, brought up to date only when it moves or is asked: idle movers cost nothing.
    Vec3 fromPosition, toPosition;
    Quat fromRotation, toRotation;
    uint64_t syncedAt = 0;
    std::vector<uint32_t> colliders;  // attached collider slots, in attach order
    std::vector<uint32_t> children;   // compound child index -> collider slot
    // Null when the body's one solid collider sits at its origin: then its shape is the body's,
    // and Bullet meets it directly instead of through a compound of one.
    std::unique_ptr<btCompoundShape> compound;
    Pooled<btRigidBody> rigid;  // once made, it holds the pose
  };

  // First, so they outlast every object made from them.
  ObjectPool objectPool{sizeof(btCollisionObject)};
  ObjectPool bodyPool{sizeof(btRigidBody)};
  btDefaultCollisionConfiguration config{SmallPools()};
  TriggerDispatcher dispatcher{&config};
  PairCache pairs;
  Broadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Collider> colliders;
  std::vector<Body> bodies;
  std::vector<uint32_t> freeColliders;
  std::vector<uint32_t> freeBodies;
  ContactTracker tracker;
  std::vector<ContactEvent> events;
  // Live dynamic bodies, for the per-step work: slot, Bullet body, and whether its pose changed
  // in the last step. Side by side so that a sleeping body costs a glance at its Bullet body.
  std::vector<uint32_t> dynamicBodies;
  std::vector<btRigidBody*> dynamicRigid;
  std::vector<uint8_t> dynamicMoved;
  std::vector<BodyId> moved;          // bodies whose pose the last step changed
  std::vector<uint32_t> pendingAdds;  // collider slots to enter the world at the next step
  std::vector<uint32_t> reshapes;     // body slots to rebuild then, if they are still there
  uint64_t stepCount = 0;
  uint64_t solverTicks = 0;  // inside stepSimulation, summed (TickCounter counts)
  float lastDt = 0.02f;
  // Bodies moved since their broadphase bounds were last refreshed; rays need fresh bounds.
  bool boundsStale = false;

  // What each manifold gave the last gathering. A manifold between two objects that slept
  // through the whole step was not touched by Bullet, so it gives the same again: resting
  // contacts cost a copy instead of a lookup per side.
  struct Touching {
    ColliderId a, b;
    uint64_t userA = 0, userB = 0;
  };
  // A manifold's side: a dynamic body's slot, or one of these.
  static constexpr int kStaticSide = -1;
  static constexpr int kBusySide = -2;  // a trigger or a kinematic body: never asleep
  struct Gathered {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* objects[2] = {nullptr, nullptr};
    int sides[2] = {kBusySide, kBusySide};
    uint32_t first = 0, count = 0;  // in touching
  };
  std::vector<Gathered> gathered, gatheredNext;  // by manifold index
  uint64_t manifoldsMadeAtGathering = 0;
  std::vector<Touching> touching, touchingNext;
  bool onlyTouching = false;  // the last gathering added the solid pairs in touching, no more
  // By body slot: awake at the start or the end of the last step, or not dynamic.
  std::vector<uint8_t> stirred;

  // Objects of switched-off or destroyed colliders and bodies, still in Bullet's world until
  // anything else touches it: a scene being unloaded then leaves as one batch. What a destroyed
  // one owned is kept until then.
  std::vector<btCollisionObject*> leaving;
  std::vector<Pooled<btCollisionObject>> leftObjects;
  std::vector<std::unique_ptr<btCollisionShape>> leftShapes;
  std::vector<btBroadphaseProxy*> leavingProxies;
  // Shapes of a scene that left as one batch, out of Bullet's world, freed a batch per step
  // from the step after: the unload's own frame does not pay a free for each.
  std::vector<std::unique_ptr<btCollisionShape>> buriedShapes;
  std::vector<Pooled<btCollisionObject>> buriedObjects;  // out of the world with them
  std::vector<uint32_t> handedOver;  // a dying body's collider list, kept for the next one
  bool droppedThisStep = false;      // the removals flushed in this step emptied a broadphase tree

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Statics sleep; we refresh the bounds of whatever we move ourselves.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    // Bullet holds raw pointers to our objects: take them all out before they go.
    FlushRemovals();
    for (Body& b : bodies)
      if (b.inWorld) world.removeRigidBody(b.rigid.get());
    for (Collider& c : colliders)
      if (c.inWorld) world.removeCollisionObject(c.object.get());
  }

  void Remove(btCollisionObject* o) { leaving.push_back(o); }

  // Takes out what is leaving, in the order it left; called before anything else reaches
  // Bullet's world, so no one sees the difference.
  void FlushRemovals() {
    if (leaving.empty()) return;
    leavingProxies.clear();
    for (btCollisionObject* o : leaving) leavingProxies.push_back(o->getBroadphaseHandle());
    broadphase.BeginRemovals(leavingProxies, &dispatcher);
    if (!world.RemoveAll(leaving)) {
      for (btCollisionObject* o : leaving) {
        if (btRigidBody* r = btRigidBody::upcast(o)) {
          world.removeRigidBody(r);
        } else {
          world.removeCollisionObject(o);
        }
      }
    }
    const bool dropped = broadphase.EndRemovals();
    leaving.clear();
    if (dropped) {
      droppedThisStep = true;
      Bury(leftObjects, buriedObjects);
      Bury(leftShapes, buriedShapes);
    }
    leftObjects.clear();
    leftShapes.clear();
  }

  // Whole when nothing waits yet: no move, and no growth of the list one at a time.
  template <class T>
  static void Bury(std::vector<T>& left, std::vector<T>& buried) {
    if (buried.empty()) {
      buried.swap(left);
      return;
    }
    buried.reserve(buried.size() + left.size());
    for (T& t : left)
      if (t) buried.push_back(std::move(t));
  }

  void FreeBuried() {
    // Step by step after the step that buried them.
    if (droppedThisStep) return;
    int budget = broadphase.FreeDropped(kFreedPerStep);
    budget = pairs.FreeReleased(budget);
    budget -= Shrink(buriedShapes, budget);
    Shrink(buriedObjects, budget);
  }

  template <class T>
  static int Shrink(std::vector<T>& buried, int budget) {
    const size_t n = std::min(static_cast<size_t>(std::max(budget, 0)), buried.size());
    buried.resize(buried.size() - n);
    return static_cast<int>(n);
  }

  void RemoveNow(btCollisionObject* o) {
    Remove(o);
    FlushRemovals();
  }

  Collider* Find(ColliderId id) {
    if (id.gen == 0 || id.index >= colliders.size()) return nullptr;
    Collider& c = colliders[id.index];
    return c.live && c.gen == id.gen ? &c : nullptr;
  }
  Body* Find(BodyId id) {
    if (id.gen == 0 || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return b.live && b.gen == id.gen ? &b : nullptr;
  }
  Body* BodyOf(const Collider& c) { return c.body ? &bodies[c.body - 1] : nullptr; }
  ColliderId IdOf(uint32_t slot) const { return {slot, colliders[slot].gen}; }

  static uint32_t NextGen(uint32_t gen) { return gen + 1 == 0 ? 1 : gen + 1; }

  static btTransform PoseOf(const Body& b) {
    return b.rigid ? b.rigid->getWorldTransform() : Pose(b.position, b.rotation);
  }
  static std::pair<Vec3, Quat> PosRotOf(const Body& b) {
    if (!b.rigid) return {b.position, b.rotation};
    const btTransform& t = b.rigid->getWorldTransform();
    return {ToFb(t.getOrigin()), ToFb(t.getRotation())};
  }

  btTransform ShapeWorld(const Collider& c) {
    if (c.body) return PoseOf(bodies[c.body - 1]) * c.local;
    return Pose(c.position, c.rotation) * Offset(c.center);
  }

  // Puts a collider's own object into the world or takes it out, as its state asks. Deferred,
  // the entry waits for the next step or ray, so a collider attached to a body right after it
  // was made, or left behind by a body of a scene being unloaded, never enters on its own.
  void SyncPresence(uint32_t slot, bool defer = false) {
    Collider& c = colliders[slot];
    bool want = c.live && c.enabled && (c.trigger || c.body == 0);
    if (want == c.inWorld) return;
    if (!want) {
      Remove(c.object.get());
      c.inWorld = false;
      return;
    }
    if (defer) {
      if (!c.queued) pendingAdds.push_back(slot);
      c.queued = true;
      return;
    }
    FlushRemovals();
    c.object->setWorldTransform(ShapeWorld(c));
    if (c.trigger) {
      c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Always active, so a trigger meets statics and sleeping bodies.
      c.object->forceActivationState(DISABLE_DEACTIVATION);
      world.addCollisionObject(c.object.get(), kGroupTrigger, kMaskTrigger);
    } else {
      c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      c.object->forceActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(c.object.get(), kGroupStatic, kMaskStatic);
    }
    c.inWorld = true;
  }

  void FlushAdds() {
    for (uint32_t slot : reshapes)
      if (bodies[slot].live && bodies[slot].reshape) Rebuild(bodies[slot], slot);
    reshapes.clear();
    for (uint32_t slot : pendingAdds) {
      colliders[slot].queued = false;
      SyncPresence(slot);
    }
    pendingAdds.clear();
  }

  // Triggers on a body are objects of their own that follow it.
  void MoveAttachedTriggers(Body& b, const btTransform& t) {
    for (uint32_t slot : b.colliders) {
      Collider& c = colliders[slot];
      if (c.trigger) c.object->setWorldTransform(c.localIsIdentity ? t : t * c.local);
    }
  }

  void SetLocal(Collider& c, const btTransform& local) {
    // A collider placed at its body's own pose comes out with rounding noise; treat it as none.
    btQuaternion q = local.getRotation();
    c.localIsIdentity = local.getOrigin().length2() < 1e-12f && std::fabs(q.w()) > 1 - 1e-7f;
    c.local = c.localIsIdentity ? btTransform::getIdentity() : local;
  }

  // Brings a body's kinematic motion record up to the current step. Between records the pose
  // stood still except for moves made after the last record, which all happened before the
  // step that followed it.
  void SyncMotion(Body& b) {
    if (b.syncedAt == stepCount) return;
    auto [position, rotation] = PosRotOf(b);
    bool movedLastStep = b.syncedAt + 1 == stepCount;
    b.fromPosition = movedLastStep ? b.toPosition : position;
    b.fromRotation = movedLastStep ? b.toRotation : rotation;
    b.toPosition = position;
    b.toRotation = rotation;
    b.syncedAt = stepCount;
  }

  std::pair<Vec3, Vec3> KinematicMotion(Body& b) {
    SyncMotion(b);
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(Pose(b.fromPosition, b.fromRotation),
                                       Pose(b.toPosition, b.toRotation), lastDt, linear, angular);
    return {ToFb(linear), ToFb(angular)};
  }

  void ResetMotion(Body& b) {
    std::tie(b.toPosition, b.toRotation) = PosRotOf(b);
    b.fromPosition = b.toPosition;
    b.fromRotation = b.toRotation;
    b.syncedAt = stepCount;
  }

  void MakeRigid(Body& b, uint32_t bodySlot) {
    b.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get());
    info.m_startWorldTransform = Pose(b.position, b.rotation);
    b.rigid = Pooled<btRigidBody>(bodyPool.Make<btRigidBody>(info), {&bodyPool});
    b.rigid->setUserIndex(-1);
    b.rigid->setUserIndex2(static_cast<int>(bodySlot) + 1);
    b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
  }

  void TrackDynamic(uint32_t slot, bool dynamic) {
    if (stirred.size() <= slot) stirred.resize(slot + 1, 1);
    stirred[slot] = 1;  // until a step sees it asleep
    Body& b = bodies[slot];
    if (dynamic == (b.dynamicIndex >= 0)) return;
    if (dynamic) {
      b.dynamicIndex = static_cast<int>(dynamicBodies.size());
      dynamicBodies.push_back(slot);
      dynamicRigid.push_back(b.rigid.get());
      dynamicMoved.push_back(0);
      return;
    }
    const uint32_t last = dynamicBodies.back();
    const auto at = static_cast<size_t>(b.dynamicIndex);
    dynamicBodies[at] = last;
    dynamicRigid[at] = dynamicRigid.back();
    dynamicMoved[at] = dynamicMoved.back();
    bodies[last].dynamicIndex = b.dynamicIndex;
    dynamicBodies.pop_back();
    dynamicRigid.pop_back();
    dynamicMoved.pop_back();
    b.dynamicIndex = -1;
  }

  btVector3 Inertia(const Body& b) {
    btVector3 inertia(0, 0, 0);
    if (b.compound) {
      if (!b.children.empty()) b.compound->calculateLocalInertia(b.mass, inertia);
    } else {
      // The inertia a compound of it would have (Bullet takes a compound's from its bounds),
      // so a body moves the same whichever way its shape is held.
      btCompoundShape probe(false);
      probe.addChildShape(btTransform::getIdentity(), colliders[b.children[0]].shape.get());
      probe.calculateLocalInertia(b.mass, inertia);
    }
    // A body without solid colliders still turns under torque, like a ball of half a metre.
    if (!(inertia.length2() > 0) || !Finite(ToFb(inertia))) {
      float i = 0.1f * b.mass;
      inertia.setValue(i, i, i);
    }
    return inertia;
  }

  void ApplyMassAndFlags(Body& b) {
    btRigidBody& r = *b.rigid;
    if (b.kinematic) {
      r.setMassProps(0, btVector3(0, 0, 0));
      r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
      r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      r.setCollisionFlags(r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                    btCollisionObject::CF_KINEMATIC_OBJECT));
      r.setMassProps(b.mass, Inertia(b));
      if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
    }
    r.updateInertiaTensor();
    int flags = r.getFlags();
    r.setFlags(b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force, so it follows the mass set just above.
    r.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  }

  // Rebuilds a body's shape from its enabled solid colliders and re-enters it in the world, so
  // Bullet drops every cached pair that pointed at the old shape.
  void Rebuild(Body& b, uint32_t bodySlot) {
    b.reshape = false;
    if (b.inWorld) {
      RemoveNow(b.rigid.get());
      b.inWorld = false;
    }
    b.children.clear();
    for (uint32_t slot : b.colliders) {
      const Collider& c = colliders[slot];
      if (!c.trigger && c.enabled) b.children.push_back(slot);
    }
    // A kinematic body without solid colliders has nothing to push; keeping it out of the
    // world saves a broadphase entry per mover.
    bool wantWorld = !b.kinematic || !b.children.empty();
    if (wantWorld && !b.rigid) MakeRigid(b, bodySlot);
    if (b.rigid) {
      if (b.children.size() == 1 && colliders[b.children[0]].localIsIdentity) {
        b.rigid->setCollisionShape(colliders[b.children[0]].shape.get());
        b.compound.reset();
      } else {
        auto compound = std::make_unique<btCompoundShape>(static_cast<int>(b.children.size()) >=
                                                          kCompoundTreeMinChildren);
        for (uint32_t slot : b.children)
          compound->addChildShape(colliders[slot].local, colliders[slot].shape.get());
        b.rigid->setCollisionShape(compound.get());
        b.compound = std::move(compound);
      }
      ApplyMassAndFlags(b);
      // Whoever derives kinematic motion from here on starts from where the body is now.
      b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    }
    if (wantWorld) {
      bool solid = !b.children.empty();
      int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
      int mask = !solid ? 0 : (b.kinematic ? kMaskKinematic : kMaskDynamic);
      FlushRemovals();
      world.addRigidBody(b.rigid.get(), group, mask);
      b.inWorld = true;
      // Re-entry dropped its contacts; a sleeping body would not find them again.
      if (!b.kinematic) b.rigid->activate(true);
    }
    for (uint32_t slot : b.colliders) colliders[slot].object->setUserIndex2(bodySlot + 1);
    ResetMotion(b);
    TrackDynamic(bodySlot, !b.kinematic);
    boundsStale = true;
  }

  // Bodies resting on a collider that goes away must wake up, or they would hang in the air.
  void WakePartners(uint32_t slot) {
    for (const auto& [self, other] : tracker.Partners(IdOf(slot))) {
      Collider* c = Find(other);
      if (!c) continue;
      Body* b = BodyOf(*c);
      if (b && !b->kinematic) b->rigid->activate(true);
    }
  }

  // Takes a collider off its body; the caller decides where it goes next. A body about to go
  // needs no new shape.
  void Detach(uint32_t slot, bool rebuild = true) {
    Collider& c = colliders[slot];
    if (!c.body) return;
    uint32_t bodySlot = c.body - 1;
    Body& b = bodies[bodySlot];
    btTransform shapeWorld = ShapeWorld(c);
    btTransform owner = shapeWorld * Offset(c.center).inverse();
    c.position = ToFb(owner.getOrigin());
    c.rotation = ToFb(owner.getRotation());
    c.body = 0;
    c.object->setUserIndex2(0);
    c.object->setWorldTransform(shapeWorld);
    auto it = std::find(b.colliders.begin(), b.colliders.end(), slot);
    if (it != b.colliders.end()) b.colliders.erase(it);  // a dying body has handed its list over
    if (!c.trigger && rebuild) Rebuild(b, bodySlot);
  }

  // Collider slot behind a contact side: the object itself, or the hit child of a body.
  int Resolve(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() >= 0) return o->getUserIndex();
    int bodySlot = o->getUserIndex2() - 1;
    if (bodySlot < 0 || bodySlot >= static_cast<int>(bodies.size())) return -1;
    const std::vector<uint32_t>& children = bodies[bodySlot].children;
    if (children.size() == 1) return static_cast<int>(children[0]);
    if (child < 0 || child >= static_cast<int>(children.size())) return -1;
    return static_cast<int>(children[child]);
  }

  bool OneCollider(const btCollisionObject* o) const {
    if (o->getUserIndex() >= 0) return true;
    int bodySlot = o->getUserIndex2() - 1;
    return bodySlot >= 0 && bodySlot < static_cast<int>(bodies.size()) &&
           bodies[bodySlot].children.size() <= 1;
  }

  int SideOf(const btCollisionObject* o) const {
    if (o->getUserIndex() >= 0) return IsTriggerObject(o) ? kBusySide : kStaticSide;
    const int slot = o->getUserIndex2() - 1;
    return bodies[static_cast<size_t>(slot)].kinematic ? kBusySide : slot;
  }
  bool Still(int side) const {
    return side == kStaticSide ||
           (side >= 0 && static_cast<size_t>(side) < stirred.size() && !stirred[side]);
  }

  // The same manifold between the same objects as at the last gathering, neither of which
  // stirred: a solid pair at rest, as it was.
  bool Resting(const Gathered& last, const btPersistentManifold* m, bool noneNew) const {
    return last.manifold == m && Still(last.sides[0]) && Still(last.sides[1]) &&
           (noneNew || (last.objects[0] == m->getBody0() && last.objects[1] == m->getBody1()));
  }

  // Every manifold is where it was and at rest, no trigger overlaps now or then: the pairs are
  // the last gathering's, added in the same order, so the step's contacts follow without
  // gathering them again.
  bool AllResting(bool noneNew) const {
    const int n = dispatcher.getNumManifolds();
    if (!onlyTouching || static_cast<size_t>(n) != gathered.size() ||
        !dispatcher.Overlaps().empty())
      return false;
    for (int i = 0; i < n; ++i)
      if (!Resting(gathered[static_cast<size_t>(i)], dispatcher.getManifoldByIndexInternal(i),
                   noneNew))
        return false;
    return true;
  }

  void GatherContacts() {
    // With no manifold made since, one at the same place and address is the same manifold.
    const bool noneNew = dispatcher.manifoldsMade() == manifoldsMadeAtGathering;
    manifoldsMadeAtGathering = dispatcher.manifoldsMade();
    if (AllResting(noneNew)) {
      tracker.Repeat(events);
      return;
    }
    const int n = dispatcher.getNumManifolds();
    gatheredNext.resize(static_cast<size_t>(n));
    touchingNext.clear();
    onlyTouching = true;
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      Gathered& g = gatheredNext[static_cast<size_t>(i)];
      if (static_cast<size_t>(i) < gathered.size() &&
          Resting(gathered[static_cast<size_t>(i)], m, noneNew)) {
        const Gathered& last = gathered[static_cast<size_t>(i)];
        g = last;
        g.first = static_cast<uint32_t>(touchingNext.size());
        for (uint32_t k = last.first, end = k + last.count; k < end; ++k) {
          const Touching& t = touching[k];
          touchingNext.push_back(t);
          tracker.Add(t.a, t.userA, t.b, t.userB, false);
        }
        continue;
      }
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      g = {m, {o0, o1}, {SideOf(o0), SideOf(o1)}, static_cast<uint32_t>(touchingNext.size()), 0};
      bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
      // Only compounds can put different collider pairs into one manifold.
      bool single = OneCollider(o0) && OneCollider(o1);
      for (int j = 0, np = m->getNumContacts(); j < np; ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        // Triggers count real overlap; solids count what Bullet keeps as touching.
        if (trigger ? !(p.getDistance() < 0) : p.getDistance() > m->getContactBreakingThreshold())
          continue;
        int a = Resolve(o0, p.m_index0);
        int b = Resolve(o1, p.m_index1);
        if (a < 0 || b < 0 || a == b) continue;
        const Touching t{IdOf(a), IdOf(b), colliders[a].user, colliders[b].user};
        tracker.Add(t.a, t.userA, t.b, t.userB, trigger);
        if (!trigger) {
          touchingNext.push_back(t);
          ++g.count;
        } else {
          onlyTouching = false;
        }
        if (single) break;
      }
      // Trigger manifolds keep stale points whose depth only grows; clearing them makes each
      // step's overlap come from that step's narrowphase alone.
      if (trigger) m->clearManifold();
    }
    gathered.swap(gatheredNext);
    touching.swap(touchingNext);
    for (auto [o0, o1] : dispatcher.Overlaps()) {
      int a = Resolve(o0, -1);
      int b = Resolve(o1, -1);
      if (a >= 0 && b >= 0 && a != b) {
        tracker.Add(IdOf(a), colliders[a].user, IdOf(b), colliders[b].user, true);
        onlyTouching = false;
      }
    }
    tracker.Finish(events);
  }

  // A solid without a body that game code moves (a patrolling car) refreshed its bounds every
  // step, each time a search of both broadphase trees. Its bounds are kept a little larger
  // than its shape, and only a move out of them searches again: pairs may form a little sooner
  // and part a little later, which only the narrowphase, exact as before, turns into contacts.
  // The room grows with the last move (a teleport counts as a metre), so a fast hunter also
  // refits only every few steps.
  void MoveStaticBounds(Collider& c, Vec3 step) {
    btCollisionObject* o = c.object.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    // As Bullet's own refresh: room for its contact threshold.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const btVector3& haveLo = proxy->m_aabbMin;
    const btVector3& haveHi = proxy->m_aabbMax;
    if (haveLo.x() <= lo.x() && haveLo.y() <= lo.y() && haveLo.z() <= lo.z() &&
        hi.x() <= haveHi.x() && hi.y() <= haveHi.y() && hi.z() <= haveHi.z())
      return;
    const btVector3 slack(
        kStaticBoundsSlack + kStaticBoundsSteps * std::min(std::fabs(step.x), 1.0f),
        kStaticBoundsSlack + kStaticBoundsSteps * std::min(std::fabs(step.y), 1.0f),
        kStaticBoundsSlack + kStaticBoundsSteps * std::min(std::fabs(step.z), 1.0f));
    broadphase.setAabb(proxy, lo - slack, hi + slack, &dispatcher);
  }

  void RefreshBodyBounds() {
    FlushRemovals();
    if (!boundsStale) return;
    for (Body& b : bodies)
      if (b.inWorld && b.rigid->isActive()) world.updateSingleAabb(b.rigid.get());
    boundsStale = false;
  }

  // How far from `origin` the world's farthest corner lies: beyond it a query meets nothing.
  // The bounds include colliders added since the last step.
  float ReachFrom(Vec3 origin) {
    FlushRemovals();
    FlushAdds();
    RefreshBodyBounds();
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
      Vec3 corner{(i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z()};
      reach = std::max(reach, Vec3::Distance(corner, origin));
    }
    return reach;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::GetGravity() const {
  return ToFb(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) return;
  impl_->world.setGravity(ToBt(gravity));
  for (Impl::Body& b : impl_->bodies)
    if (b.live && b.inWorld && !b.kinematic && b.useGravity) b.rigid->activate(true);
}

// --- Colliders ---

const char* PhysicsWorld::CheckShape(const ShapeSpec& shape) {
  return ShapeBuilder::Check(shape);
}

ColliderId PhysicsWorld::CreateCollider(const ShapeSpec& shape, bool isTrigger, Vec3 position,
                                        Quat rotation, Vec3 scale, uint64_t user) {
  if (!Finite(position) || !Finite(rotation) || !Finite(scale)) return {};
  std::unique_ptr<btCollisionShape> built = ShapeBuilder::Build(shape, scale);
  if (!built) return {};

  Impl& w = *impl_;
  uint32_t slot;
  if (!w.freeColliders.empty()) {
    slot = w.freeColliders.back();
    w.freeColliders.pop_back();
  } else {
    slot = static_cast<uint32_t>(w.colliders.size());
    w.colliders.emplace_back();
  }
  Impl::Collider& c = w.colliders[slot];
  c.gen = Impl::NextGen(c.gen);
  c.live = true;
  c.trigger = isTrigger;
  c.enabled = true;
  c.inWorld = false;
  c.body = 0;
  c.user = user;
  c.center = Vec3::Scale(shape.center, scale);
  c.position = position;
  c.rotation = ToFb(ToBt(rotation));
  c.shape = std::move(built);
  c.object = Pooled<btCollisionObject>(w.objectPool.Make<btCollisionObject>(), {&w.objectPool});
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserIndex(static_cast<int>(slot));
  c.object->setUserIndex2(0);
  // Most colliders go straight onto a body; those never enter the world on their own.
  w.SyncPresence(slot, true);
  return {slot, c.gen};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  Impl& w = *impl_;
  Impl::Collider* c = w.Find(id);
  if (!c) return;
  w.WakePartners(id.index);
  w.Detach(id.index);  // a solid one leaves its body's shape before the shape is freed
  c->live = false;
  w.SyncPresence(id.index);
  if (w.leaving.empty()) {
    c->object.reset();
    c->shape.reset();
  } else {
    w.leftObjects.push_back(std::move(c->object));
    w.leftShapes.push_back(std::move(c->shape));
  }
  w.freeColliders.push_back(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return impl_->Find(id) != nullptr;
}

bool PhysicsWorld::HasContacts(ColliderId id) const {
  return impl_->Find(id) && !impl_->tracker.Partners(id).empty();
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const Impl::Collider* c = impl_->Find(id);
  return c && c->trigger;
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  const Impl::Collider* c = impl_->Find(id);
  return c && c->enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled, bool bodyGoing) {
  Impl& w = *impl_;
  Impl::Collider* c = w.Find(id);
  if (!c || c->enabled == enabled) return;
  if (!enabled) w.WakePartners(id.index);
  c->enabled = enabled;
  if (Impl::Body* b = w.BodyOf(*c); b && !c->trigger && !enabled && bodyGoing) {
    if (!b->reshape) w.reshapes.push_back(c->body - 1);
    b->reshape = true;
  } else if (b && !c->trigger) {
    w.Rebuild(*b, c->body - 1);
  } else {
    if (c->trigger && c->body) c->object->setWorldTransform(w.ShapeWorld(*c));
    w.SyncPresence(id.index);
  }
}

void PhysicsWorld::SetColliderPose(ColliderId id, Vec3 position, Quat rotation) {
  Impl& w = *impl_;
  Impl::Collider* c = w.Find(id);
  if (!c || !Finite(position) || !Finite(rotation)) return;
  Impl::Body* b = w.BodyOf(*c);
  const btQuaternion btRot = ToBt(rotation);
  Quat rot = ToFb(btRot);
  if (!b && position == c->position && rot == c->rotation) return;  // owners resend unmoved poses
  // Pose(position, rotation) * Offset(center), without the product of two bases.
  btTransform shapeWorld(btRot);
  shapeWorld.setOrigin(ToBt(position) + shapeWorld.getBasis() * ToBt(c->center));
  if (b) {
    w.SetLocal(*c, Impl::PoseOf(*b).inverse() * shapeWorld);
    if (c->trigger) {
      c->object->setWorldTransform(shapeWorld);
    } else {
      auto it = std::find(b->children.begin(), b->children.end(), id.index);
      if (it != b->children.end() && !b->compound) {
        // Off the body's origin it needs a compound; back on it, none.
        if (!c->localIsIdentity) w.Rebuild(*b, c->body - 1);
      } else if (it != b->children.end()) {
        b->compound->updateChildTransform(static_cast<int>(it - b->children.begin()), c->local);
        if (!b->kinematic) b->rigid->activate(true);  // a sleeping body keeps stale bounds
        w.boundsStale = true;
      }
    }
    return;
  }
  const Vec3 step = position - c->position;
  c->position = position;
  c->rotation = rot;
  c->object->setWorldTransform(shapeWorld);
  // Statics sleep, so Bullet would not refresh their bounds on its own.
  if (c->inWorld && !c->trigger) {
    w.FlushRemovals();
    w.MoveStaticBounds(*c, step);
  }
}

uint64_t PhysicsWorld::UserData(ColliderId id) const {
  const Impl::Collider* c = impl_->Find(id);
  return c ? c->user : 0;
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->user : 0;
}

BodyId PhysicsWorld::GetBody(ColliderId id) const {
  const Impl::Collider* c = impl_->Find(id);
  if (!c || !c->body) return {};
  return {c->body - 1, impl_->bodies[c->body - 1].gen};
}

// --- Rigid bodies ---

BodyId PhysicsWorld::CreateBody(const BodySpec& desc) {
  if (!Finite(desc.position) || !Finite(desc.rotation)) return {};
  Impl& w = *impl_;
  uint32_t slot;
  if (!w.freeBodies.empty()) {
    slot = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    slot = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  Impl::Body& b = w.bodies[slot];
  b.gen = Impl::NextGen(b.gen);
  b.live = true;
  b.kinematic = desc.kinematic;
  b.useGravity = desc.useGravity;
  b.inWorld = false;
  b.mass = CleanMass(desc.mass);
  b.drag = CleanDrag(desc.drag);
  b.angularDrag = CleanDrag(desc.angularDrag);
  b.position = desc.position;
  b.rotation = ToFb(ToBt(desc.rotation));
  b.user = desc.user;
  b.startVelocity = {};
  b.colliders.clear();
  b.children.clear();
  w.Rebuild(b, slot);
  return {slot, b.gen};
}

void PhysicsWorld::DestroyBody(BodyId id, bool collidersGoing) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id);
  if (!b) return;
  // Its colliders stay where the body left them, as colliders without a body.
  // Out of the world first: its shape is about to lose its children.
  if (b->inWorld) w.Remove(b->rigid.get());
  b->inWorld = false;
  // Handed over through a list kept for it, so neither a body's list nor the spare is freed.
  std::vector<uint32_t> attached;
  attached.swap(w.handedOver);
  attached.clear();
  attached.swap(b->colliders);
  for (uint32_t slot : attached) {
    if (collidersGoing) {
      Impl::Collider& c = w.colliders[slot];
      c.body = 0;
      c.object->setUserIndex2(0);
      continue;
    }
    w.Detach(slot, false);
    w.SyncPresence(slot, true);
  }
  attached.clear();
  w.handedOver.swap(attached);
  w.TrackDynamic(id.index, false);
  b->inWorld = false;
  b->live = false;
  if (w.leaving.empty()) {
    b->rigid.reset();
    b->compound.reset();
  } else {
    w.leftObjects.push_back(std::move(b->rigid));
    w.leftShapes.push_back(std::move(b->compound));
  }
  w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return impl_->Find(id) != nullptr;
}

void PhysicsWorld::AttachCollider(BodyId body, ColliderId collider) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(body);
  Impl::Collider* c = w.Find(collider);
  if (!b || !c || c->body == body.index + 1) return;
  w.Detach(collider.index);
  btTransform shapeWorld = w.ShapeWorld(*c);
  // Bullet filters pairs only when it makes them: re-enter a trigger so none with its new body
  // survives.
  bool wasIn = c->inWorld;
  if (wasIn) {
    w.RemoveNow(c->object.get());
    c->inWorld = false;
  }
  w.SetLocal(*c, Impl::PoseOf(*b).inverse() * shapeWorld);
  c->body = body.index + 1;
  c->object->setUserIndex2(static_cast<int>(c->body));
  b->colliders.push_back(collider.index);
  if (!c->trigger) {
    w.Rebuild(*b, body.index);
  } else {
    c->object->setWorldTransform(shapeWorld);
  }
  w.SyncPresence(collider.index);
}

Vec3 PhysicsWorld::GetPosition(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  if (!b) return {};
  return b->rigid ? ToFb(b->rigid->getWorldTransform().getOrigin()) : b->position;
}

Quat PhysicsWorld::GetRotation(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  if (!b) return {};
  return b->rigid ? ToFb(b->rigid->getWorldTransform().getRotation()) : b->rotation;
}

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id);
  if (!b || !Finite(position) || !Finite(rotation)) return;
  btQuaternion q = ToBt(rotation);
  btTransform t(q, ToBt(position));
  if (b->kinematic) {
    // In the world, the interpolation pose left behind lets Bullet derive the velocity.
    if (!b->inWorld) w.SyncMotion(*b);
    if (b->rigid) {
      b->rigid->setWorldTransform(t);
    } else {
      b->position = position;
      b->rotation = ToFb(q);
    }
  } else {
    b->rigid->setCenterOfMassTransform(t);
    b->rigid->activate(true);
  }
  w.MoveAttachedTriggers(*b, t);
  if (b->inWorld) w.boundsStale = true;
}

Vec3 PhysicsWorld::GetVelocity(BodyId id) const {
  Impl::Body* b = impl_->Find(id);
  if (!b) return {};
  if (b->kinematic && !b->inWorld) return impl_->KinematicMotion(*b).first;
  return ToFb(b->rigid->getLinearVelocity());
}

Vec3 PhysicsWorld::GetStepStartVelocity(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->startVelocity : Vec3{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
  Impl::Body* b = impl_->Find(id);
  if (!b || !b->rigid || !Finite(velocity)) return;
  b->rigid->setLinearVelocity(ToBt(velocity));
  if (!b->kinematic) b->rigid->activate(true);
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  Impl::Body* b = impl_->Find(id);
  if (!b) return {};
  if (b->kinematic && !b->inWorld) return impl_->KinematicMotion(*b).second;
  return ToFb(b->rigid->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  Impl::Body* b = impl_->Find(id);
  if (!b || !b->rigid || !Finite(velocity)) return;
  b->rigid->setAngularVelocity(ToBt(velocity));
  if (!b->kinematic) b->rigid->activate(true);
}

float PhysicsWorld::GetMass(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl::Body* b = impl_->Find(id);
  if (!b || !Finite(mass)) return;
  b->mass = CleanMass(mass);
  if (b->rigid) impl_->ApplyMassAndFlags(*b);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b && b->kinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->kinematic == kinematic) return;
  b->kinematic = kinematic;
  impl_->Rebuild(*b, id.index);
}

bool PhysicsWorld::UsesGravity(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b && b->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  if (!b->rigid) return;
  impl_->ApplyMassAndFlags(*b);
  if (!b->kinematic) b->rigid->activate(true);
}

float PhysicsWorld::GetDrag(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->drag : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  if (Impl::Body* b = impl_->Find(id); b && Finite(drag)) b->drag = CleanDrag(drag);
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->angularDrag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
  if (Impl::Body* b = impl_->Find(id); b && Finite(drag)) b->angularDrag = CleanDrag(drag);
}

void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->kinematic || !Finite(force)) return;
  b->rigid->activate(true);
  if (mode == ForceMode::Force) {
    b->rigid->applyCentralForce(ToBt(force));
  } else {
    b->rigid->applyCentralImpulse(ToBt(force));
  }
}

void PhysicsWorld::AddRelativeForce(BodyId id, Vec3 force, ForceMode mode) {
  if (!IsValid(id) || !Finite(force)) return;
  AddForce(id, GetRotation(id) * force, mode);
}

void PhysicsWorld::AddTorque(BodyId id, Vec3 torque, ForceMode mode) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->kinematic || !Finite(torque)) return;
  b->rigid->activate(true);
  if (mode == ForceMode::Force) {
    b->rigid->applyTorque(ToBt(torque));
  } else {
    b->rigid->applyTorqueImpulse(ToBt(torque));
  }
}

void PhysicsWorld::AddRelativeTorque(BodyId id, Vec3 torque, ForceMode mode) {
  if (!IsValid(id) || !Finite(torque)) return;
  AddTorque(id, GetRotation(id) * torque, mode);
}

// --- Simulation ---

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0) || !Finite(dt)) return;
  w.droppedThisStep = false;
  w.FlushRemovals();
  w.FlushAdds();
  for (size_t i = 0; i < w.dynamicBodies.size(); ++i) {
    const bool awake = w.dynamicRigid[i]->isActive();
    // Asleep through the last step as well: it has not moved, and Bullet stopped it when it fell
    // asleep (anything giving it a velocity since would have woken it).
    if (!awake && !w.dynamicMoved[i]) continue;
    Impl::Body& b = w.bodies[w.dynamicBodies[i]];
    b.startVelocity = awake ? ToFb(b.rigid->getLinearVelocity()) : Vec3{};
    if (awake) {
      // Damping before this step's forces, where Bullet would apply its own.
      if (b.drag > 0)
        b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() * std::max(0.0f, 1 - b.drag * dt));
      if (b.angularDrag > 0)
        b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() *
                                    std::max(0.0f, 1 - b.angularDrag * dt));
    }
    // Contacts are found at the poses bodies have when the step begins; a body that slept
    // through the last step is still where its triggers are.
    w.MoveAttachedTriggers(b, b.rigid->getWorldTransform());
    w.dynamicMoved[i] = awake;
  }
  // No substeps and no interpolation: exactly one step of dt.
  const uint64_t solverStart = TickCounter::Now();
  w.world.stepSimulation(dt, 0, dt);
  w.solverTicks += TickCounter::Now() - solverStart;
  ++w.stepCount;
  w.FreeBuried();
  // Sleeping bodies keep their pose; one woken during the step may already have moved.
  w.moved.clear();
  for (size_t i = 0; i < w.dynamicBodies.size(); ++i) {
    const bool active = w.dynamicRigid[i]->isActive();
    const uint32_t slot = w.dynamicBodies[i];
    const bool moved = w.dynamicMoved[i] || active;
    w.dynamicMoved[i] = moved;
    w.stirred[slot] = moved;
    if (moved) w.moved.push_back({slot, w.bodies[slot].gen});
  }
  w.lastDt = dt;
  w.boundsStale = true;
  w.GatherContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::Contacts() const {
  return impl_->events;
}

bool PhysicsWorld::ContactsRepeated() const {
  return impl_->tracker.repeated();
}

const std::vector<BodyId>& PhysicsWorld::MovedBodies() const {
  return impl_->moved;
}

double PhysicsWorld::SolverSeconds() const {
  return TickCounter::Seconds(impl_->solverTicks);
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Impl& w = *impl_;
  if (!Finite(origin) || !Finite(dir) || !(maxDistance > 0)) return std::nullopt;
  Vec3 d = dir.Normalized();
  if (d == Vec3::Zero()) return std::nullopt;

  // Clipping at the world's bounds keeps an infinite ray finite and the hit distance precise.
  float length = std::min(maxDistance, w.ReachFrom(origin) + 1.0f);

  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + d * length);
  RayCallback cb(from, to);
  cb.m_collisionFilterGroup = kGroupRay;
  cb.m_collisionFilterMask = kMaskRayTargets;
  w.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  int slot = w.Resolve(cb.m_collisionObject, cb.child);
  if (slot < 0) return std::nullopt;

  RayHit hit;
  hit.collider = w.IdOf(static_cast<uint32_t>(slot));
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ToFb(cb.m_hitPointWorld);
  hit.normal = ToFb(cb.m_hitNormalWorld).Normalized();
  return hit;
}

std::optional<RayHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 dir,
                                               float maxDistance,
                                               const std::function<bool(ColliderId)>& skip) const {
  Impl& w = *impl_;
  if (!Finite(origin) || !Finite(dir) || !(radius > 0) || !std::isfinite(radius) ||
      !(maxDistance > 0))
    return std::nullopt;
  Vec3 d = dir.Normalized();
  if (d == Vec3::Zero()) return std::nullopt;

  float length = std::min(maxDistance, w.ReachFrom(origin) + radius + 1.0f);

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* world = nullptr;
    const std::function<bool(ColliderId)>* skip = nullptr;
    btVector3 along;
    int slot = -1;
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    // Skipped objects are refused before Bullet sweeps against them: a camera's line starts
    // inside the shark's own colliders, and each sweep against them is a full convex test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
      if (!*skip) return true;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() >= 0)
        return !(*skip)(world->IdOf(static_cast<uint32_t>(o->getUserIndex())));
      const int bodySlot = o->getUserIndex2() - 1;
      if (bodySlot < 0 || bodySlot >= static_cast<int>(world->bodies.size())) return true;
      const std::vector<uint32_t>& children = world->bodies[bodySlot].children;
      if (children.empty()) return true;
      for (uint32_t c : children)
        if (!(*skip)(world->IdOf(c))) return true;
      return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      int s = world->Resolve(r.m_hitCollisionObject, child);
      if (s < 0) return m_closestHitFraction;
      if (*skip && (*skip)(world->IdOf(static_cast<uint32_t>(s)))) return m_closestHitFraction;
      btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                        r.m_hitNormalLocal;
      // Touching at the start and leaving: not in the way.
      if (r.m_hitFraction <= 0 && n.dot(along) >= 0) return m_closestHitFraction;
      slot = s;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * length));
  btSphereShape sphere(radius);
  SweepCallback cb(from.getOrigin(), to.getOrigin());
  cb.world = &w;
  cb.skip = &skip;
  cb.along = ToBt(d);
  cb.m_collisionFilterGroup = kGroupRay;
  cb.m_collisionFilterMask = kMaskRayTargets;
  w.world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit() || cb.slot < 0) return std::nullopt;

  RayHit hit;
  hit.collider = w.IdOf(static_cast<uint32_t>(cb.slot));
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ToFb(cb.m_hitPointWorld);
  hit.normal = ToFb(cb.m_hitNormalWorld).Normalized();
  return hit;
}

}  // namespace fb
