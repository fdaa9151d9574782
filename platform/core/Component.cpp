/*
 * Forwards a component's questions about its transform, tag and enabled state to the object it
 * sits on and that object's world. Those calls need the object pointer that attaching sets; only
 * SetEnabled checks for it. Routines are filed under a key made from the component's id, so
 * stopping them reaches this component's own and no others.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace fb {

Transform& Component::transform() const {
  return object_->transform();
}
const std::string& Component::tag() const {
  return object_->tag();
}
bool Component::CompareTag(const std::string& t) const {
  return object_->tag() == t;
}

void Component::SetEnabled(bool on) {
  if (!object_) throw Fault("a component is enabled or disabled once it is on an object");
  // Setting the current value again returns here, so the world hears only of real changes.
  if (enabled_ == on) return;
  enabled_ = on;
  object_->world().OnSetEnabled(*this, on);
}

const std::string& Component::TypeName() const {
  if (type_) return TypeInfoName(*type_);
  // Components made in code without registration (tests) still get a readable name.
  thread_local std::string name;
  // The result lives in one string per thread: the next call for an unregistered type overwrites
  // what an earlier reference shows.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  name = status == 0 && d ? d.get() : typeid(*this).name();
  return name;
}

RoutineHandle Component::StartCoroutine(Routine r) {
  World& w = object_->world();
  // A refused start is logged and gives back an empty handle; nothing is thrown.
  if (!object_->activeInHierarchy() || !w.routines()) {
    w.log().Write(LogLevel::Error, TypeName() + " on " + object_->path() +
                                       ": a routine cannot start while the object is inactive");
    return {};
  }
  return w.routines()->Start(World::OwnerKey(id_), std::move(r));
}

void Component::StopAllCoroutines() {
  if (auto* s = object_->world().routines()) s->StopOwner(World::OwnerKey(id_));
}

}  // namespace fb
