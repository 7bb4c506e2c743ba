#pragma once
#include <chrono>
#include <cstdint>
// Internal to physics: the Bullet world of the running Runtime. Made when the first collider or
// body wakes, it registers the fixed-step hook and ends with the Runtime (when the hook goes),
// so every Runtime starts with an empty world.
//
// Colliders and bodies join and leave with OnEnable/OnDisable (and their destructors, which the
// end of a Runtime reaches without OnDisable). A joining collider is placed at the next sync, in
// the order they joined: alone, or in the compound shape of the nearest body above it; a budgeted
// load places those of the scene it wakes a slice a frame (Runtime::AddSettleHook). Each sync
// pushes what moved since the last one; a cast or fixed step always syncs first. Transforms report
// their changes (Transform::TrackChanges), so a sync works out the poses of only the colliders and
// bodies at or below what moved, and costs nothing for the rest; it also applies every body's
// settings (bodies are few). A collider's own fields (size, centre, trigger) are read when it is
// placed or moves, and at a full Sync (Physics::SyncTransforms).
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
struct RaycastHit;
}

namespace engine::detail {

class PhysicsWorld {
  public:
    // Null until a collider or body of the running Runtime wakes.
    static PhysicsWorld* Instance();
    static PhysicsWorld& Acquire();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& c);
    // Touches no transform, so destructors may call it.
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    // Touches no transform; the body's colliders are placed anew at the next sync.
    void RemoveBody(Rigidbody& b);
    // Makes the body current (placements, settings) before it is pushed or read.
    void Prepare(Rigidbody& b);

    // Pushes every member's pose and settings to Bullet, and places those that joined.
    void Sync();
    // Places those that joined and pushes what moved and changed body settings: the fixed step's.
    void SyncChanges();
    // SyncChanges, skipped when no transform has changed and nothing joined since the last.
    void SyncIfChanged();
    // Places joined colliders in the order they joined until `deadline` (one at least); true once
    // none is left.
    bool PlaceJoined(std::chrono::steady_clock::time_point deadline);
    void Step(float dt);
    // How many collider and body poses the last SyncChanges worked out: what moved or joined.
    struct SyncCount {
        size_t colliders = 0, bodies = 0;
    };
    SyncCount lastSync() const { return lastSync_; }
    // `dir` is a unit vector, `radius` 0 for a ray.
    bool Cast(const glm::vec3& origin, const glm::vec3& dir, float radius, float maxDistance, int layerMask,
              bool triggers, RaycastHit& hit);

  private:
    void CollectMoved();
    void MarkMoved(const Transform& t);
    void Enqueue(ColliderState& cs);
    void Dequeue(ColliderState& cs);
    void FinishShapes();
    void SyncBody(BodyState& bs);
    void SyncCollider(ColliderState& cs);
    void Place(ColliderState& cs);
    void Unplace(ColliderState& cs);
    // Sets the body a collider is placed with, keeping each body's count of the colliders it has.
    static void SetBody(ColliderState& cs, Rigidbody* body);
    void Push(ColliderState& cs);
    void PushAlone(ColliderState& cs, const Pose& world);
    void PushInBody(ColliderState& cs, const Pose& inBody);
    void AddAlone(ColliderState& cs);
    void Readd(BodyState& bs);
    void ApplySettings(BodyState& bs);
    void UpdateMass(BodyState& bs);
    void ApplyGravity(BodyState& bs);
    void FinishShape(BodyState& bs);
    Rigidbody* NearestBody(const Collider& c) const;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btEmptyShape empty_;  // the shape of a body without solid colliders
    glm::vec3 gravity_;
    std::vector<ColliderState*> colliders_;
    std::vector<BodyState*> bodies_;
    std::vector<Transform*> changed_;  // scratch lists, kept for their capacity
    std::vector<ColliderState*> movedColliders_;
    std::vector<BodyState*> movedBodies_;
    std::vector<BodyState*> reshaped_;  // bodies with shapeChanged, since the last FinishShapes
    // Listed colliders with Placement::None, in the order they joined; null where one left again.
    std::vector<ColliderState*> joined_;
    size_t joinedNext_ = 0;
    size_t unplaced_ = 0;  // listed colliders with Placement::None
    SyncCount lastSync_;
    size_t placedCount_ = 0;  // joined colliders placed so far
    uint64_t syncedTransformChange_ = 0;
};

}  // namespace engine::detail
