#pragma once
#include <btBulletDynamicsCommon.h>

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

 private:
  void Indexed(btRigidBody* body, int before);
};

}  // namespace fb
