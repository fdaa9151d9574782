/*
 * Moves its object towards the current waypoint of a shared path while turning it to the tagged
 * target. Start finds the target and checks the setup, Update takes one step a frame, and
 * "pathCam" triggers choose the next waypoint.
 */
#include "game/enemies/FollowPath.h"

#include "game/enemies/CreateAndDrawPath.h"
#include "game/level/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(FollowPath) {
  type.Field("getpath", &FollowPath::getpath);
  type.Field("pathpoint", &FollowPath::pathpoint);
  type.Field("target", &FollowPath::target);
  type.Field("isleft", &FollowPath::isleft);
  type.Operation("AddpathPoints", &FollowPath::AddpathPoints);
}

const List<TransformRef>& FollowPath::path() const {
  return getpath->path;
}

void FollowPath::Start() {
  GameObject* found = GameObject::FindWithTag("TargetObject");
  target = found ? TransformRef(found->transform()) : TransformRef();
  pathpoint = 0;
  // The order matters: path() reads through getpath, so getpath has to be tested first.
  const char* missing = !getpath         ? "no follow path is set"
                        : path().empty() ? "the follow path has no waypoint"
                        : !found         ? "no object is tagged \"TargetObject\""
                                         : nullptr;
  if (missing) {
    // Reported once; the follower stands still instead of faulting every frame.
    SetEnabled(false);
    throw Fault(missing);
  }
}

void FollowPath::Update() {
  if (UIManager::Paused()) return;  // a per-frame step: the pause's time scale would not stop it
  Transform& t = transform();
  Vec3 waypoint = path()[pathpoint]->position();
  // Taking its own y keeps the height unchanged whatever the waypoint's is.
  Vec3 aim{waypoint.x, t.position().y, waypoint.z};
  t.SetPosition(Vec3::MoveTowards(t.position(), aim, kStep));
  t.LookAt(target->position());
}

void FollowPath::OnTriggerEnter(Collider& other) {
  // Reaching the waypoint does not advance the index; without a trigger the object waits there.
  if (other.CompareTag("pathCam") && !isleft) AddpathPoints();
}

void FollowPath::AddpathPoints() {
  // Wraps after the last waypoint: with four, 3 goes back to 0.
  pathpoint = pathpoint < path().Count() - 1 ? pathpoint + 1 : 0;
}

}  // namespace game
