#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace fb {

class Instantiator;
class RoutineScheduler;

// Owns every scene object and component, runs their lifecycle, and keeps the per-phase hook lists.
// Structural changes during a phase are safe: removal is queued and flushed at the end of the
// frame.
class World {
 public:
  World(Log& log, RoutineScheduler* routines);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World* Current();
  static void SetCurrent(World* w);

  // A new object outside the scene: no hooks run until it is attached with Spawn.
  GameObject& CreateObject(std::string name);
  // Attaches a built object (and its subtree) under `parent` or at the roots, then runs the
  // creation and activation hooks of its active parts, parents before children. When it cannot
  // (the parent is being destroyed, or `root` is already attached or gone) it throws a Fault and
  // the unattached object is removed at the end of the frame: until then the caller's reference
  // stays valid.
  void Spawn(GameObject& root, GameObject* parent = nullptr);
  // Frees at once an object that was built but never spawned (a copy whose data failed to load).
  // Only that subtree goes: objects other removals are about to free stay until the frame ends.
  void Discard(GameObject& root);
  // Keeps a built, never spawned tree as a template's ready form: it is only copied, never
  // attached, and not counted among the scene's objects. Discard frees it.
  void MarkPrototype(GameObject& root);
  // Attaches a whole scene's roots, then runs their hooks in hierarchy order.
  void SpawnRoots(const std::vector<GameObject*>& roots);

  GameObject* Resolve(SlotId id) const;
  Component* ResolveComponent(SlotId id) const;
  // Scene roots in the order they joined. Detaching leaves a gap that is closed here or once gaps
  // are half the list, so attaching and detaching roots cost constant time.
  const std::vector<GameObject*>& roots() const {
    if (rootGaps_) CompactRoots();
    return roots_;
  }
  // The first active object of the tag in hierarchy order, and all of them in that order. The
  // world keeps each tag's objects, so the cost follows the objects of the tag, not the scene.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  GameObject* FindByPath(const std::string& path) const;  // "Root/Child/Grandchild"
  size_t objectCount() const { return liveObjects_; }
  // Moves on whenever a spawned object changes parent, so systems caching ancestry can tell.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Moves on whenever a component is added, or starts or stops running, so systems caching
  // which components listen for something can tell.
  uint64_t componentsVersion() const { return componentsVersion_; }
  // The transforms written since the last call, each once, in the order of their first write;
  // freed ones are left out. For the one system that mirrors poses (physics), which takes the
  // list each step instead of looking at every object. A nonzero `quiet` also leaves out the
  // transforms whose mirror note it is, in the same pass that takes them off the list.
  void TakeMovedTransforms(std::vector<Transform*>& into, uint64_t quiet = 0);

  void RequestDestroy(GameObject& o, double dueTime);  // dueTime <= now: end of this frame
  void SetTime(double gameTime) { now_ = gameTime; }
  // Where GameObject::Instantiate builds its copies; the run sets it with its scene loader.
  void SetInstantiator(Instantiator* i) { instantiator_ = i; }
  Instantiator* instantiator() const { return instantiator_; }

  // Phases.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunFixedUpdate();
  void EndOfFrame();    // due removals, then frees what was destroyed
  void DestroyScene();  // every object not marked to survive loads
  void DestroyAll();

  // Checks the hierarchy, handles, active flags and pending removals against each other; empty
  // when everything holds. Tests run it after every frame.
  std::vector<std::string> Validate() const;

  // Runs a call into game code; a fault is logged with the component's type and path.
  template <class F>
  bool Guard(const Component* c, const char* what, F&& f) {
    Running scope(*this, c);
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      ReportFault(c, what, e.what());
    } catch (...) {
      ReportFault(c, what, "unknown error");
    }
    return false;
  }
  void ReportFault(const Component* c, const char* what, const std::string& message);
  // The component whose hook, operation or routine is running now (null in engine code), so a
  // service that calls back later can report faults against it.
  Component* RunningComponent() const;
  Log& log() { return log_; }
  RoutineScheduler* routines() { return routines_; }

  // Lifecycle entry points used by GameObject and Component.
  void OnSetActive(GameObject& o, bool active);
  void OnSetEnabled(Component& c, bool enabled);
  void OnParentChanged(GameObject& o, bool wasActive);
  void RegisterComponent(Component& c);
  void MarkPersistent(GameObject& o);
  void DetachFromRoots(GameObject& o);
  void AddRoot(GameObject& o);
  void NoteMoved(Transform& t);
  void Retag(GameObject& o, TagId tag);
  void ForgetMoved(Transform& t);

  static uint64_t OwnerKey(SlotId id) { return (uint64_t(id.gen) << 32) | id.index; }

 private:
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t gen = 0;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t gen = 0;
  };
  struct Delayed {
    ObjectRef object;
    double due;
  };

  // Marks the component running for the scope of a guarded call.
  class Running {
   public:
    Running(World& w, const Component* c) : w_(w), outer_(w.running_) { w.running_ = c; }
    ~Running() { w_.running_ = outer_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    World& w_;
    const Component* outer_;
  };

  static constexpr int kMaxRemovalRounds = 64;

  void CompactRoots() const;
  void ActivateTree(GameObject& o);
  void MarkActive(GameObject& o, std::vector<GameObject*>& order);
  void RunActivationHooks(const std::vector<GameObject*>& order);
  void DeactivateTree(GameObject& o);
  void MarkPendingStart(Component& c);
  void DestroyNow(GameObject& o);
  void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);
  void FreeDestroyed();
  void FreeObject(GameObject& o, bool leaveTag = true);
  void FailSpawn(GameObject& root, const char* why);
  void JoinTag(GameObject& o, TagId tag);
  void LeaveTag(GameObject& o);
  // Would a walk of the active hierarchy from the roots reach `o`?
  bool ReachedByActiveWalk(const GameObject& o) const;
  const std::vector<GameObject*>* TagMembers(const std::string& tag) const;
  std::vector<size_t> WalkPosition(const GameObject& o) const;

  Log& log_;
  RoutineScheduler* routines_;
  // Before the objects, which leave it as they go. Null where a freed transform was.
  std::vector<Transform*> moved_;
  size_t movedGaps_ = 0;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<std::vector<GameObject*>> tagged_;  // by TagId, in no order
  mutable std::vector<GameObject*> roots_;        // null where a root left, until compacted
  mutable size_t rootGaps_ = 0;
  std::vector<SlotId> pendingStart_;
  std::vector<Component*> update_, lateUpdate_, fixedUpdate_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<Delayed> delayed_;
  std::vector<GameObject*> toFree_;
  std::vector<GameObject*> subtree_;  // DestroyNow's, kept between removals
  std::vector<GameObject*> freeing_;  // FreeDestroyed's, likewise
  std::vector<ObjectRef> doomed_;     // DestroyScene's, likewise
  std::vector<size_t> leaving_;       // FreeDestroyed's count of freed objects by tag
  size_t liveObjects_ = 0;
  uint64_t hierarchyVersion_ = 0;
  uint64_t componentsVersion_ = 0;
  double now_ = 0;
  Instantiator* instantiator_ = nullptr;
  bool tearingDown_ = false;
  const Component* running_ = nullptr;
};

}  // namespace fb
