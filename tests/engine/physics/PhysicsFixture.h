#pragma once
// A fresh runtime per test, with helpers that place colliders and read what a cast hits.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace physics_test {

inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_LE(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                             << b.x << ", " << b.y << ", " << b.z << ")";
}

struct PhysicsTest : ::testing::Test {
    engine::Runtime rt;

    template <typename T>
    T& Place(const std::string& name, const glm::vec3& position, int layer = 0,
             engine::Transform* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        return *o->AddComponent<T>();
    }

    // The name of the object a ray hits, or "" for none.
    static std::string RayHits(
        const glm::vec3& origin, const glm::vec3& dir, float maxDistance = engine::Physics::Infinity,
        int mask = engine::Physics::AllLayers,
        engine::QueryTriggerInteraction triggers = engine::QueryTriggerInteraction::UseGlobal) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, dir, hit, maxDistance, mask, triggers)) return "";
        return hit.gameObject() ? hit.gameObject()->name() : "?";
    }
};

}  // namespace physics_test
