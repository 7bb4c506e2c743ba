#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

std::unique_ptr<PhysicsWorld> g_world;

// Held by the runtime's copy of the fixed-step hook, so the runtime's end ends the world.
struct WorldLifetime {
    ~WorldLifetime() { g_world.reset(); }
};

constexpr float kMinMass = 1e-7f;
constexpr float kBoxMargin = 0.04f;
// Slower than this (m/s, rad/s) for two seconds, a body falls asleep; Bullet's own default
// (0.8 m/s) would stop slow bodies in mid-air.
constexpr float kSleepSpeed = 0.1f;
const btVector3 kZero(0, 0, 0);

btTransform ToBtTransform(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

std::unique_ptr<btConvexInternalShape> MakeShape(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(0.5f);
        case ShapeKind::Capsule:
            break;
    }
    return std::make_unique<btCapsuleShape>(0.5f, 1.0f);
}

// Sizes the shape in place, so a scaling object costs no allocation.
void ApplySpec(btConvexInternalShape& shape, const ShapeSpec& dims) {
    switch (dims.kind) {
        case ShapeKind::Box: {
            // Bullet keeps a box as an inner box and a margin around it; together they are the box.
            const float margin =
                std::min(kBoxMargin, 0.1f * std::min({dims.size.x, dims.size.y, dims.size.z}));
            shape.btConvexInternalShape::setMargin(margin);
            shape.setImplicitShapeDimensions(ToBt(dims.size) - btVector3(margin, margin, margin));
            break;
        }
        case ShapeKind::Sphere:
            static_cast<btSphereShape&>(shape).setUnscaledRadius(dims.size.x);
            break;
        case ShapeKind::Capsule:
            // A capsule's margin is its radius.
            shape.setImplicitShapeDimensions(btVector3(dims.size.x, dims.size.y, dims.size.x));
            shape.btConvexInternalShape::setMargin(dims.size.x);
            break;
    }
}

void SetMotionFlags(BodyState& bs) {
    btRigidBody& body = bs.body;
    if (bs.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.setLinearVelocity(kZero);
    body.setAngularVelocity(kZero);
}

ColliderState& StateOf(const btCollisionShape& childShape) {
    return *static_cast<ColliderState*>(childShape.getUserPointer());
}

}  // namespace

PhysicsWorld* PhysicsWorld::Instance() {
    return g_world.get();
}

PhysicsWorld& PhysicsWorld::Acquire() {
    if (!g_world) {
        g_world = std::make_unique<PhysicsWorld>();
        Runtime& rt = Runtime::Current();
        rt.AddFixedStepHook([life = std::make_shared<WorldLifetime>()](float dt) {
            (void)life;
            if (g_world) g_world->Step(dt);
        });
        rt.AddSettleHook([](std::chrono::steady_clock::time_point deadline) {
            return !g_world || g_world->PlaceJoined(deadline);
        });
    }
    return *g_world;
}

PhysicsWorld::PhysicsWorld() : gravity_(Physics::gravity) {
    Transform::TrackChanges(true);
    world_.setGravity(ToBt(gravity_));
    // Static colliders sleep; only the sync moves them, and it updates their bounds itself.
    world_.setForceUpdateAllAabbs(false);
    // New colliders find their pairs in the next step's pass over the tree, not one by one as they
    // join: a level's thousand colliders join in a frame.
    broadphase_.m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive their runtime only by mistake; leave them unlinked rather than dangling.
    while (!colliders_.empty()) RemoveCollider(*colliders_.back()->owner);
    while (!bodies_.empty()) RemoveBody(*bodies_.back()->owner);
    Transform::TrackChanges(false);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (!c.state_) {
        c.state_ = std::make_unique<ColliderState>(c, c.transform());
        c.state_->shape = MakeShape(c.Shape(glm::vec3(1.0f)).kind);
        c.state_->shape->setUserPointer(c.state_.get());
    }
    ColliderState& cs = *c.state_;
    if (cs.slot != kNotListed) return;
    cs.slot = colliders_.size();
    colliders_.push_back(&cs);
    ++unplaced_;
    Enqueue(cs);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.state_ || c.state_->slot == kNotListed) return;
    ColliderState& cs = *c.state_;
    Unplace(cs);
    Dequeue(cs);
    --unplaced_;
    ColliderState* last = colliders_.back();
    colliders_[cs.slot] = last;
    last->slot = cs.slot;
    colliders_.pop_back();
    cs.slot = kNotListed;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (!b.state_) {
        b.state_ = std::make_unique<BodyState>(b, &empty_);
        b.state_->body.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    }
    BodyState& bs = *b.state_;
    if (bs.slot != kNotListed) return;
    bs.slot = bodies_.size();
    bodies_.push_back(&bs);
    bs.kinematic = b.isKinematic;
    bs.mass = std::max(kMinMass, b.mass);
    bs.gravity = b.useGravity;
    SetMotionFlags(bs);
    WalkPose(b.transform(), nullptr, bs.pose);
    bs.moved = false;  // posed now: only a later move needs a sync
    bs.body.setCenterOfMassTransform(ToBtTransform(bs.pose.position, bs.pose.rotation));
    bs.body.clearForces();
    bs.body.setCollisionShape(&empty_);
    UpdateMass(bs);
    world_.addRigidBody(&bs.body);
    ApplyGravity(bs);
    // Colliders already placed below it now belong to it, unless a nearer body holds them.
    for (ColliderState* cs : colliders_)
        if (cs->placement != Placement::None && cs->body != &b &&
            cs->owner->transform().IsChildOf(b.transform()) && NearestBody(*cs->owner) == &b)
            Unplace(*cs);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.state_ || b.state_->slot == kNotListed) return;
    BodyState& bs = *b.state_;
    world_.removeRigidBody(&bs.body);
    for (int i = bs.compound.getNumChildShapes() - 1; i >= 0; --i) {
        ColliderState& cs = StateOf(*bs.compound.getChildShape(i));
        bs.compound.removeChildShapeByIndex(i);
        cs.placement = Placement::None;
        SetBody(cs, nullptr);
        cs.child = -1;
        cs.pushed = false;
        ++unplaced_;
        Enqueue(cs);
    }
    bs.body.setCollisionShape(&empty_);
    // Triggers below it stay alone but name it; most bodies have none, and a level's bodies going
    // at once must not each walk every collider.
    for (size_t i = 0; bs.colliders > 0 && i < colliders_.size(); ++i)
        if (colliders_[i]->body == &b) Unplace(*colliders_[i]);
    BodyState* last = bodies_.back();
    bodies_[bs.slot] = last;
    last->slot = bs.slot;
    bodies_.pop_back();
    bs.slot = kNotListed;
    bs.shapeChanged = false;
}

void PhysicsWorld::Prepare(Rigidbody& b) {
    BodyState& bs = *b.state_;
    if (unplaced_ > 0 || bs.shapeChanged)
        SyncChanges();
    else
        ApplySettings(bs);
}

void PhysicsWorld::SyncIfChanged() {
    if (unplaced_ > 0 || Physics::gravity != gravity_ || Transform::changeCount() != syncedTransformChange_)
        SyncChanges();
}

void PhysicsWorld::CollectMoved() {
    changed_.clear();
    Transform::TakeChanged(changed_);
    for (const Transform* t : changed_) MarkMoved(*t);
}

void PhysicsWorld::MarkMoved(const Transform& t) {
    for (const auto& component : t.gameObject().components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get())) {
            ColliderState* cs = c->state_.get();
            if (cs && cs->slot != kNotListed && !cs->moved) {
                cs->moved = true;
                movedColliders_.push_back(cs);
            }
        } else if (auto* b = dynamic_cast<Rigidbody*>(component.get())) {
            BodyState* bs = b->state_.get();
            if (bs && bs->slot != kNotListed && !bs->moved) {
                bs->moved = true;
                movedBodies_.push_back(bs);
            }
        }
    }
    for (const Transform* child : t.children()) MarkMoved(*child);
}

void PhysicsWorld::Enqueue(ColliderState& cs) {
    if (cs.joinSlot != kNotListed) return;
    cs.joinSlot = joined_.size();
    joined_.push_back(&cs);
}

void PhysicsWorld::Dequeue(ColliderState& cs) {
    if (cs.joinSlot == kNotListed) return;
    joined_[cs.joinSlot] = nullptr;
    cs.joinSlot = kNotListed;
}

bool PhysicsWorld::PlaceJoined(std::chrono::steady_clock::time_point deadline) {
    const bool timed = deadline != std::chrono::steady_clock::time_point::max();
    bool worked = false;
    while (joinedNext_ < joined_.size()) {
        if (worked && timed && std::chrono::steady_clock::now() >= deadline) {
            FinishShapes();
            return false;
        }
        ColliderState* cs = joined_[joinedNext_++];
        if (!cs) continue;
        cs->joinSlot = kNotListed;
        SyncCollider(*cs);
        ++placedCount_;
        worked = true;
    }
    joined_.clear();
    joinedNext_ = 0;
    FinishShapes();
    return true;
}

void PhysicsWorld::FinishShapes() {
    for (BodyState* bs : reshaped_)
        if (bs->shapeChanged) FinishShape(*bs);
    reshaped_.clear();
}

void PhysicsWorld::SyncChanges() {
    syncedTransformChange_ = Transform::changeCount();
    if (Physics::gravity != gravity_) {
        gravity_ = Physics::gravity;
        world_.setGravity(ToBt(gravity_));
    }
    CollectMoved();
    lastSync_ = {placedCount_, movedBodies_.size()};
    for (BodyState* bs : bodies_) ApplySettings(*bs);
    for (BodyState* bs : movedBodies_) SyncBody(*bs);
    PlaceJoined(std::chrono::steady_clock::time_point::max());
    lastSync_.colliders = placedCount_ - lastSync_.colliders;
    for (ColliderState* cs : movedColliders_)
        if (cs->moved) {  // not placed just now
            SyncCollider(*cs);
            ++lastSync_.colliders;
        }
    FinishShapes();
    movedBodies_.clear();
    movedColliders_.clear();
}

void PhysicsWorld::Sync() {
    syncedTransformChange_ = Transform::changeCount();
    CollectMoved();
    movedBodies_.clear();  // every member is visited below
    movedColliders_.clear();
    if (Physics::gravity != gravity_) {
        gravity_ = Physics::gravity;
        world_.setGravity(ToBt(gravity_));
    }
    for (BodyState* bs : bodies_) SyncBody(*bs);
    PlaceJoined(std::chrono::steady_clock::time_point::max());
    for (ColliderState* cs : colliders_) SyncCollider(*cs);
    FinishShapes();
}

void PhysicsWorld::Step(float dt) {
    SyncChanges();
    world_.stepSimulation(dt, 0, dt);
    for (BodyState* bs : bodies_) {
        if (bs->kinematic || !bs->body.isActive()) continue;
        const btTransform& t = bs->body.getWorldTransform();
        Transform& tr = bs->owner->transform();
        tr.SetPosition(ToGlm(t.getOrigin()));
        tr.SetRotation(ToGlm(t.getRotation()));
        // What the transform now reads, so the next sync sees nothing to push.
        WalkPose(tr, nullptr, bs->pose);
        // Bullet's bounds are from before the step.
        world_.updateSingleAabb(&bs->body);
    }
}

void PhysicsWorld::SyncBody(BodyState& bs) {
    ApplySettings(bs);
    // Nothing at or above it moved: the pose pushed or written back stands.
    if (!bs.moved) return;
    bs.moved = false;
    Pose pose;
    WalkPose(bs.owner->transform(), nullptr, pose);
    bs.pose.scale = pose.scale;
    if (pose.position == bs.pose.position && pose.rotation == bs.pose.rotation) return;
    // Moved by code or by a parent: kinematic bodies follow, dynamic ones jump and keep their speed.
    bs.pose = pose;
    bs.body.setCenterOfMassTransform(ToBtTransform(pose.position, pose.rotation));
    if (!bs.kinematic) bs.body.activate(true);
    world_.updateSingleAabb(&bs.body);
}

void PhysicsWorld::SyncCollider(ColliderState& cs) {
    const Collider& c = *cs.owner;
    // Nothing at or above it moved: its pose is the one last pushed.
    const bool still = !cs.moved && cs.pushed;
    cs.moved = false;
    Pose pose;
    if (cs.placement == Placement::InBody) {
        if (!c.isTrigger && still) return PushInBody(cs, cs.source);
        if (!c.isTrigger && WalkPose(*cs.transform, &cs.body->transform(), pose)) return PushInBody(cs, pose);
        Unplace(cs);  // moved out from under its body, or became a trigger
    } else if (cs.placement == Placement::Alone) {
        uint64_t chain = cs.chain;
        if (still)
            pose = cs.source;
        else
            WalkPose(*cs.transform, nullptr, pose, &chain);
        if (chain == cs.chain && c.isTrigger == cs.trigger) return PushAlone(cs, pose);
        // Reparented or switched: it stays alone while it is a trigger or belongs to no body.
        Rigidbody* body = NearestBody(c);
        if (!body || c.isTrigger) {
            SetBody(cs, body);
            cs.chain = chain;
            if (c.isTrigger != cs.trigger) {
                world_.removeCollisionObject(cs.object.get());
                cs.trigger = c.isTrigger;
                AddAlone(cs);
            }
            return PushAlone(cs, pose);
        }
        Unplace(cs);
    }
    Place(cs);
    Push(cs);
}

void PhysicsWorld::Place(ColliderState& cs) {
    const Collider& c = *cs.owner;
    SetBody(cs, NearestBody(c));
    cs.trigger = c.isTrigger;
    cs.pushed = false;
    if (cs.body && !cs.trigger) {
        BodyState& bs = *cs.body->state_;
        bs.compound.addChildShape(btTransform::getIdentity(), cs.shape.get());
        cs.child = bs.compound.getNumChildShapes() - 1;
        cs.placement = Placement::InBody;
        Readd(bs);
    } else {
        // Posed before it joins, so the broadphase takes it in where it is, once.
        cs.placement = Placement::Alone;
        if (!cs.object) {
            cs.object = std::make_unique<btCollisionObject>();
            cs.object->setCollisionShape(cs.shape.get());
        }
        Push(cs);
        AddAlone(cs);
    }
    --unplaced_;
    Dequeue(cs);
}

void PhysicsWorld::SetBody(ColliderState& cs, Rigidbody* body) {
    if (cs.body == body) return;
    if (cs.body) --cs.body->state_->colliders;
    cs.body = body;
    if (body) ++body->state_->colliders;
}

void PhysicsWorld::Unplace(ColliderState& cs) {
    if (cs.placement == Placement::None) return;
    if (cs.placement == Placement::Alone) {
        world_.removeCollisionObject(cs.object.get());
    } else {
        BodyState& bs = *cs.body->state_;
        // Bullet moves the last child into the freed index.
        bs.compound.removeChildShapeByIndex(cs.child);
        if (cs.child < bs.compound.getNumChildShapes())
            StateOf(*bs.compound.getChildShape(cs.child)).child = cs.child;
        Readd(bs);
    }
    cs.placement = Placement::None;
    SetBody(cs, nullptr);
    cs.child = -1;
    cs.pushed = false;
    ++unplaced_;
    Enqueue(cs);
}

void PhysicsWorld::AddAlone(ColliderState& cs) {
    if (!cs.object) {
        cs.object = std::make_unique<btCollisionObject>();
        cs.object->setCollisionShape(cs.shape.get());
    }
    btCollisionObject& o = *cs.object;
    if (cs.trigger) {
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Pairs with nothing: bodies pass through triggers, and casts do not need pairs.
        world_.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, 0);
    } else {
        o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Push(ColliderState& cs) {
    Pose pose;
    if (cs.placement == Placement::InBody) {
        WalkPose(*cs.transform, &cs.body->transform(), pose);
        PushInBody(cs, pose);
    } else {
        WalkPose(*cs.transform, nullptr, pose, &cs.chain);
        PushAlone(cs, pose);
    }
}

void PhysicsWorld::PushAlone(ColliderState& cs, const Pose& world) {
    const Collider& c = *cs.owner;
    const ShapeSpec dims = c.Shape(world.scale);
    if (cs.pushed && world == cs.source && c.center == cs.center && dims == cs.dims) return;
    if (!cs.pushed || dims != cs.dims) {
        ApplySpec(*cs.shape, dims);
        if (cs.pushed)
            broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(cs.object->getBroadphaseHandle(),
                                                                       &dispatcher_);
    }
    const glm::vec3 position = world.position + world.rotation * (world.scale * c.center);
    cs.object->setWorldTransform(ToBtTransform(position, world.rotation * dims.axis));
    if (cs.object->getBroadphaseHandle()) world_.updateSingleAabb(cs.object.get());
    cs.pushed = true;
    cs.source = world;
    cs.center = c.center;
    cs.dims = dims;
}

void PhysicsWorld::PushInBody(ColliderState& cs, const Pose& inBody) {
    const Collider& c = *cs.owner;
    BodyState& bs = *cs.body->state_;
    // The body's frame is unscaled: its scale goes into its children's poses and sizes.
    const glm::vec3 bodyScale = bs.pose.scale;
    const ShapeSpec dims = c.Shape(bodyScale * inBody.scale);
    if (cs.pushed && inBody == cs.source && bodyScale == cs.bodyScale && c.center == cs.center &&
        dims == cs.dims)
        return;
    if (!cs.pushed || dims != cs.dims) ApplySpec(*cs.shape, dims);
    const glm::vec3 position = bodyScale * (inBody.position + inBody.rotation * (inBody.scale * c.center));
    bs.compound.updateChildTransform(cs.child, ToBtTransform(position, inBody.rotation * dims.axis), false);
    if (!bs.shapeChanged) reshaped_.push_back(&bs);
    bs.shapeChanged = true;
    cs.pushed = true;
    cs.source = inBody;
    cs.bodyScale = bodyScale;
    cs.center = c.center;
    cs.dims = dims;
}

// Bullet takes a new shape, or a compound that gained or lost children, only on re-entry.
void PhysicsWorld::Readd(BodyState& bs) {
    world_.removeRigidBody(&bs.body);
    bs.body.setCollisionShape(
        bs.compound.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&bs.compound) : &empty_);
    world_.addRigidBody(&bs.body);
    ApplyGravity(bs);
    FinishShape(bs);
}

void PhysicsWorld::ApplySettings(BodyState& bs) {
    const Rigidbody& b = *bs.owner;
    const float mass = std::max(kMinMass, b.mass);
    if (b.isKinematic != bs.kinematic) {
        world_.removeRigidBody(&bs.body);
        bs.kinematic = b.isKinematic;
        bs.mass = mass;
        SetMotionFlags(bs);
        UpdateMass(bs);
        world_.addRigidBody(&bs.body);
    } else if (mass != bs.mass) {
        bs.mass = mass;
        UpdateMass(bs);
    }
    if (b.useGravity != bs.gravity) {
        bs.gravity = b.useGravity;
        ApplyGravity(bs);
    }
}

void PhysicsWorld::UpdateMass(BodyState& bs) {
    if (bs.kinematic) {
        bs.body.setMassProps(0, kZero);
    } else {
        // Without solid colliders a body turns like a unit cube.
        btVector3 inertia(bs.mass / 6, bs.mass / 6, bs.mass / 6);
        if (bs.compound.getNumChildShapes() > 0) bs.compound.calculateLocalInertia(bs.mass, inertia);
        bs.body.setMassProps(bs.mass, inertia);
    }
    bs.body.updateInertiaTensor();
    ApplyGravity(bs);  // Bullet holds gravity as a force, which depends on the mass
}

void PhysicsWorld::ApplyGravity(BodyState& bs) {
    btRigidBody& body = bs.body;
    if (bs.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(kZero);
    }
}

void PhysicsWorld::FinishShape(BodyState& bs) {
    bs.compound.recalculateLocalAabb();
    UpdateMass(bs);
    if (bs.slot != kNotListed) world_.updateSingleAabb(&bs.body);
    bs.shapeChanged = false;
}

Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
    if (bodies_.empty()) return nullptr;  // most scenes have few bodies; spare every collider the walk
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                rb && rb->state_ && rb->state_->slot != kNotListed)
                return rb;
    return nullptr;
}

}  // namespace engine::detail
