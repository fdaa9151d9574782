/*
 * Keeps one scene object's links, active flag, tag and components, and reports each change to the
 * world, which does the hierarchy-wide work. Changes are stored here first and the world is told
 * afterwards, so hooks it runs see the new state. The static calls at the end find the current
 * world or its instantiator and hand over to it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Fault.h"
#include "platform/core/Instantiator.h"
#include "platform/core/RunServices.h"
#include "platform/core/World.h"

namespace fb {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

// The transform is a member and dies with this object, so the world must let go of it first.
GameObject::~GameObject() {
  world_->ForgetMoved(transform_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnSetActive(*this, active);
}

GameObject& GameObject::GetChild(int index) const {
  // Negative indexes fault as well; unchecked, the cast would turn -1 into a huge offset.
  if (index < 0 || index >= childCount()) throw IndexFault(index, children_.size());
  return *children_[static_cast<size_t>(index)];
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Asking for the present parent, for itself or for a descendant is silently ignored, while a
  // parent or child under removal faults.
  if (parent == parent_ || parent == this) return;
  // The subtree to free was fixed when removal began; moving objects in or out would leave a
  // freed object in the hierarchy.
  if (destroyed_ || (parent && parent->destroyed_))
    throw Fault("cannot re-parent an object that is being destroyed");
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Pose and active state are read before any link changes, because afterwards they would be
  // worked out from the new parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool wasActive = activeInHierarchy_;
  if (parent_) {
    auto& sib = parent_->children_;
    // Erasing this way keeps the other siblings in order. An object that is not live yet is in no
    // root list, so both root calls are skipped for it.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (live_) {
    world_->DetachFromRoots(*this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else if (live_) {
    world_->AddRoot(*this);
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  transform_.Touch();  // under a new parent its world pose is new, whatever its local one
  world_->OnParentChanged(*this, wasActive);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
  return p;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> c, uint32_t hooks,
                                       const TypeInfo* type) {
  Component& ref = *c;
  ref.object_ = this;
  ref.hooks_ = hooks;
  ref.type_ = type;
  // Registered and stored before Awake runs, so Awake can already find the component through its
  // object.
  world_->RegisterComponent(ref);
  components_.push_back(std::move(c));
  if (live_ && activeInHierarchy_) {
    ref.awoken_ = true;
    world_->Guard(&ref, "Awake", [&ref] { ref.Awake(); });
    // Awake may have disabled the component, deactivated the object or already made it runnable,
    // so all three are checked again before enabling.
    if (ref.enabled_ && activeInHierarchy_ && !ref.runnable_) {
      world_->OnSetEnabled(ref, true);
    }
  }
  return ref;
}

void GameObject::SetTag(std::string t) {
  if (t == tag_) return;
  // The id is taken first, since the next line moves the text away.
  TagId id = InternTag(t);
  tag_ = std::move(t);
  world_->Retag(*this, id);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  World* w = World::Current();
  return w ? w->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  World* w = World::Current();
  return w ? w->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

void GameObject::Destroy(GameObject& o, float delay) {
  // The delay becomes an absolute game time: at 12.5 with a delay of 2, removal is due at 14.5.
  // With no current run, 0 is passed and the delay is dropped.
  o.world_->RequestDestroy(
      o, RunServices::Current() ? RunServices::Current()->clock().time + delay : 0);
}

void GameObject::Destroy(const ObjectRef& o, float delay) {
  Destroy(*o, delay);
}

void GameObject::DontDestroyOnLoad(GameObject& o) {
  o.world_->MarkPersistent(o);
}

}  // namespace fb

namespace fb {

namespace {
// Faults instead of returning null, so the Instantiate calls can use the result unchecked.
Instantiator& Builder() {
  World* w = World::Current();
  if (!w || !w->instantiator()) throw Fault("no running engine");
  return *w->instantiator();
}
}  // namespace

GameObject& GameObject::Instantiate(const TemplateRef& t) {
  return Builder().Instantiate(t, nullptr, nullptr, nullptr);
}

GameObject& GameObject::Instantiate(const TemplateRef& t, Vec3 position, Quat rotation) {
  // Null stands for a part not given; these addresses point at parameters and hold only during the
  // call.
  return Builder().Instantiate(t, nullptr, &position, &rotation);
}

GameObject& GameObject::Instantiate(const TemplateRef& t, Transform& parent) {
  return Builder().Instantiate(t, &parent, nullptr, nullptr);
}

}  // namespace fb
