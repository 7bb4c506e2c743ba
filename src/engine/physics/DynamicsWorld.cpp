#include "engine/physics/DynamicsWorld.h"

namespace engine::detail {

// A body's place in the list of moving bodies is kept in its third user index (-1: not listed).

void DynamicsWorld::Listed(btRigidBody* body, int sizeBefore) {
    if (m_nonStaticRigidBodies.size() > sizeBefore) body->setUserIndex3(sizeBefore);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    Listed(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Listed(body, before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex3();
    if (at < 0 || at >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[at] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);  // not listed, or listed by Bullet itself
        return;
    }
    const int last = m_nonStaticRigidBodies.size() - 1;
    m_nonStaticRigidBodies.swap(at, last);
    m_nonStaticRigidBodies[at]->setUserIndex3(at);
    m_nonStaticRigidBodies.pop_back();
    body->setUserIndex3(-1);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace engine::detail
