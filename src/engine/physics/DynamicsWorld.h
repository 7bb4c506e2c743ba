#pragma once
// Internal to physics: Bullet's world, with bodies leaving in constant time. Bullet finds a
// leaving body by searching its list of moving bodies, so a level's bodies going at once (or each
// re-entering as its colliders join) cost the square of their number; this one keeps each body's
// place in that list and removes it the same way (the last moves into the freed place).
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

  private:
    void Listed(btRigidBody* body, int sizeBefore);
};

}  // namespace engine::detail
