#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace fb {

class Collider;
class RunServices;
class GameObject;
class Rigidbody;
class Transform;
class World;
struct TypeInfo;

// The physics phase: owns the run's PhysicsWorld and binds it to scene objects. Each fixed step
// it takes kinematic targets, teleports and the poses of colliders without a body from their
// transforms, steps the world, writes dynamic bodies back to their transforms, and delivers the
// step's contacts to the enabled components of both sides, in the world's order, each call
// guarded. A side that was destroyed before the step gets nothing; the other side's exit then
// names a stand-in collider whose object has the departed object's name, tag and last pose and
// nothing else.
class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(RunServices& engine) : engine_(engine) {}
  ~PhysicsSystem() override;

  const char* Name() const override { return "physics"; }
  void FixedStep(double dt) override;

  PhysicsWorld& world() { return world_; }
  // Seconds spent in this system's fixed steps so far, Bullet's own step included.
  double StepSeconds() const;
  // The collider behind a world collider, or null.
  Collider* Find(ColliderId id) const;

  // The running engine's physics system, or null when there is none.
  static PhysicsSystem* Current();

 private:
  friend class Collider;
  friend class Rigidbody;

  // What is left of a destroyed collider, for the exits its partners get.
  struct Departed {
    std::string name;
    std::string tag;
    const TypeInfo* type = nullptr;
    bool isTrigger = false;
    Vec3 center;
    Vec3 position;
    Quat rotation;
    Collider* standIn = nullptr;  // made when an exit first names it
  };

  void EnableCollider(Collider& c);
  void DisableCollider(Collider& c);
  void DestroyCollider(Collider& c);
  void MakeCollider(Collider& c);
  void EnableBody(Rigidbody& r);
  void DisableBody(Rigidbody& r);

  void ChooseVisits();
  void VisitTree(World& w, Transform& t);
  void Collect(const GameObject& o, std::vector<std::pair<SlotId, bool>>& found);
  enum class Kind : uint8_t { Other, Body, Shape };
  Kind KindOf(const Component& c);
  void Visit(Rigidbody& r);
  void PushBodies();
  void Push(Rigidbody& r);
  void SyncColliders();
  void Sync(Collider& c);
  void Attach(Collider& c);
  void WriteBack();
  void Write(Rigidbody& r);
  static int Depth(const Rigidbody& r);
  void MoveRequested(const Rigidbody& r);
  void Deliver();
  bool MayHearStays(uint64_t key);
  Collider* Side(uint64_t key, std::unordered_map<uint64_t, Departed>& departed,
                 std::vector<GameObject*>& standIns, bool& standIn);
  void Notify(SlotId self, SlotId other, ContactKind kind, Vec3 relativeVelocity);
  Vec3 StepVelocity(const Collider& c) const;
  void Error(const Component& c, const std::string& message) const;

  RunServices& engine_;
  PhysicsWorld world_;
  uint64_t stepTicks_ = 0;         // TickCounter counts, as the world's solver time
  std::vector<SlotId> colliders_;  // in the order they were first switched on
  std::vector<SlotId> bodies_;
  std::vector<SlotId> movers_;  // bodies given MovePosition or MoveRotation since the last step
  std::vector<std::pair<int, SlotId>> written_;      // bodies below the roots, by depth
  std::unordered_map<uint64_t, Departed> departed_;  // since the last step
  std::vector<ContactEvent> events_;
  // Whether anything on a collider's object listens for resting contacts, by component slot,
  // as of a components version: most resting contacts then cost no lookup at all.
  struct Hearing {
    uint64_t key = 0;
    uint64_t version = 0;
    bool hears = false;
  };
  std::vector<Hearing> hearing_;
  // Where in the last step's contacts the ones that got past the first look were, as of a
  // components version: while the world repeats its contacts, only those need another look.
  std::vector<uint32_t> heard_;
  uint64_t heardVersion_ = 0;
  bool heardKnown_ = false;
  bool attachmentsDirty_ = false;
  uint64_t seenHierarchy_ = 0;  // the world's hierarchy version attachments were resolved at
  // What this step looks at (see ChooseVisits).
  uint64_t step_ = 0;
  uint64_t seenWrites_ = ~uint64_t{0};  // watched field writes as of the last step
  bool resolve_ = false;                // attachments are resolved again
  bool all_ = false;                    // every body and collider is looked at
  std::vector<Transform*> moved_;
  // Whether a registered component type is a body, a collider or neither: found by a cast once
  // per type, as a cast on every component under every moved transform cost a fifth of a frame.
  std::unordered_map<const TypeInfo*, Kind> kinds_;
  // In front of it, by the type's address: a moved hunter's or shark's tree is a few dozen
  // components of a handful of types, and the map's hashing was a tenth of a level's physics.
  std::array<std::pair<const TypeInfo*, Kind>, 64> kindCache_{};
  std::vector<uint32_t> visitBodies_, visitColliders_;  // places in bodies_ and colliders_
  // The bodies and colliders (true: a body) on and under a written transform, as of the
  // world's hierarchy and components versions: an animated hunter writes a few dozen bones a
  // step, and walking each bone's subtree cost half of the system's own time. Ids, not
  // pointers: a destroyed object leaves its parent without a new hierarchy version.
  struct Subtree {
    SlotId owner;
    uint64_t hierarchy = ~uint64_t{0};
    uint64_t components = ~uint64_t{0};
    std::vector<std::pair<SlotId, bool>> found;
  };
  std::vector<Subtree> subtrees_;  // by the transform's mirror slot
  // Names the world's hierarchy and components versions as of this step, unique among all
  // physics systems: a transform noted with it has nothing of physics on or under it.
  uint64_t quietNote_ = 0;
  uint64_t quietHierarchy_ = ~uint64_t{0}, quietComponents_ = ~uint64_t{0};
  std::vector<uint32_t> kinematics_;  // places in bodies_, as of the last look at all
};

// Adds the physics system to the engine (once; a second call returns the first). Install it
// before loading a scene: colliders and bodies switched on without it stay out of the world.
PhysicsSystem& InstallPhysics(RunServices& engine);

}  // namespace fb
