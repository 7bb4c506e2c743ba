// Casts: Bullet's broadphase finds the shapes whose bounds the swept ray meets; ShapeSweep
// decides each one exactly.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeSweep.h"

namespace engine::detail {

namespace {

class CastCallback final : public btBroadphaseRayCallback {
  public:
    CastCallback(const glm::vec3& origin, const glm::vec3& dir, float radius, float maxDistance,
                 int layerMask, bool triggers)
        : origin_(origin), dir_(dir), radius_(radius), layerMask_(layerMask), triggers_(triggers) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = maxDistance;
        best_.distance = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(*compound->getChildShape(i),
                     object->getWorldTransform() * compound->getChildTransform(i));
        } else {
            Test(*shape, object->getWorldTransform());
        }
        return true;
    }

    const ColliderState* hit() const { return hit_; }
    const SweepHit& best() const { return best_; }

  private:
    void Test(const btCollisionShape& shape, const btTransform& pose) {
        const auto* cs = static_cast<const ColliderState*>(shape.getUserPointer());
        if (!cs) return;  // a body without solid colliders
        const Collider& c = *cs->owner;
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask_) >> layer) & 1u)) return;
        if (c.isTrigger && !triggers_) return;
        const glm::vec3 localOrigin = ToGlm(pose.invXform(ToBt(origin_)));
        const glm::vec3 localDir = ToGlm(ToBt(dir_) * pose.getBasis());
        SweepHit h;
        if (!Sweep(cs->dims, localOrigin, localDir, radius_, best_.distance, h)) return;
        if (hit_ && h.distance >= best_.distance) return;
        hit_ = cs;
        best_ = {h.distance, ToGlm(pose.getBasis() * ToBt(h.normal))};
    }

    glm::vec3 origin_, dir_;
    float radius_;
    int layerMask_;
    bool triggers_;
    const ColliderState* hit_ = nullptr;
    SweepHit best_;
};

}  // namespace

bool PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& dir, float radius, float maxDistance,
                        int layerMask, bool triggers, RaycastHit& hit) {
    SyncIfChanged();
    CastCallback cb(origin, dir, radius, maxDistance, layerMask, triggers);
    const btVector3 grow(radius, radius, radius);
    broadphase_.rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), cb, -grow, grow);
    if (!cb.hit()) return false;
    const SweepHit& best = cb.best();
    hit.collider = cb.hit()->owner;
    hit.distance = best.distance;
    hit.normal = best.normal;
    hit.point = origin + dir * best.distance - best.normal * radius;
    return true;
}

}  // namespace engine::detail
