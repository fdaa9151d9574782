#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace fb {

// Bullet's dynamics world finds a body to remove by searching every moving body, which makes
// unloading a scene quadratic. This one keeps each body's place in that list (in the body's third
// user index) and removes it from there, leaving the list as Bullet would.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  // When `leaving` is every object in the world, takes them all out, each proxy destroyed in the
  // order given, and empties the object lists at once instead of swapping each object out of
  // them. False, with nothing done, otherwise.
  bool RemoveAll(const std::vector<btCollisionObject*>& leaving);

 private:
  void Indexed(btRigidBody* body, int before);
};

}  // namespace fb
