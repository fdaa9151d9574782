/*
 * Removes a body without searching for it, by keeping its place in m_nonStaticRigidBodies in its
 * user index 3. Adding writes that index and a removal updates the body it moves, so nothing else
 * may use the slot.
 */
#include "platform/physics/DynamicsWorld.h"

namespace fb {

void DynamicsWorld::Indexed(btRigidBody* body, int before) {
  // The list grows only for a non-static body, which then sits at its old size; -1 sends removal
  // to Bullet's own path.
  body->setUserIndex3(m_nonStaticRigidBodies.size() > before ? before : -1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  Indexed(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Indexed(body, before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  const int at = body->getUserIndex3();
  const int last = m_nonStaticRigidBodies.size() - 1;
  if (at < 0 || at > last || m_nonStaticRigidBodies[at] != body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    return;
  }
  // Swap with the last and drop it, as Bullet's own removal does once it has found the body.
  m_nonStaticRigidBodies.swap(at, last);
  m_nonStaticRigidBodies.pop_back();
  // With 5 bodies and `at` 1, the body from place 4 now sits at 1.
  if (at < last) m_nonStaticRigidBodies[at]->setUserIndex3(at);
  body->setUserIndex3(-1);
  btCollisionWorld::removeCollisionObject(body);
}

}  // namespace fb
