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

bool DynamicsWorld::RemoveAll(const std::vector<btCollisionObject*>& leaving) {
  if (leaving.size() != static_cast<size_t>(m_collisionObjects.size())) return false;
  // Every object once: each one's place is emptied as it is checked, so a repeat fails.
  size_t checked = 0;
  for (; checked < leaving.size(); ++checked) {
    btCollisionObject* o = leaving[checked];
    const int at = o->getWorldArrayIndex();
    if (at < 0 || at >= m_collisionObjects.size() || m_collisionObjects[at] != o) break;
    m_collisionObjects[at] = nullptr;
  }
  if (checked < leaving.size()) {
    for (size_t i = 0; i < checked; ++i)
      m_collisionObjects[leaving[i]->getWorldArrayIndex()] = leaving[i];
    return false;
  }
  btBroadphaseInterface* broadphase = getBroadphase();
  btOverlappingPairCache* pairs = broadphase->getOverlappingPairCache();
  for (btCollisionObject* o : leaving) {
    // As btCollisionWorld::removeCollisionObject, less the search and swap in the lists.
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
      pairs->cleanProxyFromPairs(proxy, m_dispatcher1);
      broadphase->destroyProxy(proxy, m_dispatcher1);
      o->setBroadphaseHandle(nullptr);
    }
    o->setWorldArrayIndex(-1);
    if (btRigidBody* body = btRigidBody::upcast(o)) body->setUserIndex3(-1);
  }
  m_collisionObjects.resize(0);
  m_nonStaticRigidBodies.resize(0);
  return true;
}

}  // namespace fb
