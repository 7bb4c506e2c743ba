// The fixed step and casts push only what moved or joined: a crowd that stands still costs nothing,
// and what moved is found where it went.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

const glm::vec3 kDown{0, -1, 0};

struct ColliderSyncTest : PhysicsTest {
    // A row of 200 boxes along x, each under its own parent, and a still crate of its own.
    void SetUp() override {
        for (int i = 0; i < 200; ++i) {
            GameObject* holder = GameObject::Create("holder" + std::to_string(i));
            holder->transform().SetPosition({static_cast<float>(i) * 2, 0, 0});
            Place<BoxCollider>("box" + std::to_string(i), {static_cast<float>(i) * 2, 0, 0}, 0,
                               &holder->transform());
        }
        Place<BoxCollider>("crate", {0, 0, 50}).gameObject().AddComponent<Rigidbody>()->isKinematic = true;
        rt.Step(0.02);
    }
    GameObject* Find(const char* path) const { return rt.activeScene()->Find(path); }
    static detail::PhysicsWorld::SyncCount LastSync() { return detail::PhysicsWorld::Instance()->lastSync(); }
};

}  // namespace

TEST_F(ColliderSyncTest, OnlyWhatMovedIsSyncedAndFoundWhereItWent) {
    rt.Step(0.02);
    EXPECT_EQ(LastSync().colliders, 0u) << "nothing moved";
    EXPECT_EQ(LastSync().bodies, 0u);

    GameObject* box = Find("holder10/box10");
    ASSERT_NE(box, nullptr);
    box->transform().SetPosition({20, 0, 30});
    Find("holder20")->transform().SetPosition({40, 0, -30});  // its box goes with it
    rt.Step(0.02);
    EXPECT_EQ(LastSync().colliders, 2u);
    EXPECT_EQ(RayHits({20, 10, 30}, kDown), "box10");
    EXPECT_EQ(RayHits({20, 10, 0}, kDown), "") << "nothing is left where it stood";
    EXPECT_EQ(RayHits({40, 10, -30}, kDown), "box20");
    EXPECT_EQ(RayHits({42, 10, 0}, kDown), "box21") << "its neighbour stays";

    // A cast after a move syncs that one alone; a second cast finds nothing to do.
    box->transform().SetPosition({20, 0, 40});
    EXPECT_EQ(RayHits({20, 10, 40}, kDown), "box10");
    EXPECT_EQ(LastSync().colliders, 1u);
    rt.Step(0.02);
    EXPECT_EQ(LastSync().colliders, 0u);

    // Disabled and enabled again, it joins anew, where it stands now.
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    EXPECT_EQ(RayHits({20, 10, 40}, kDown), "");
    box->transform().SetPosition({20, 0, 60});
    collider->SetEnabled(true);
    rt.Step(0.02);
    EXPECT_EQ(LastSync().colliders, 1u);
    EXPECT_EQ(RayHits({20, 10, 60}, kDown), "box10");
}

// A collider's own fields are read when it joins or moves: an edit of a still one waits for its
// next move, or for SyncTransforms.
TEST_F(ColliderSyncTest, AStillCollidersSizeIsReadAtItsNextMoveOrSyncTransforms) {
    auto* box = Find("holder5/box5")->GetComponent<BoxCollider>();
    box->size = {1, 1, 5};  // reaches z = 2.5
    EXPECT_EQ(RayHits({10, 10, 2}, kDown), "");
    Physics::SyncTransforms();
    EXPECT_EQ(RayHits({10, 10, 2}, kDown), "box5");
    box->size = {1, 1, 9};
    box->transform().SetPosition({10, 0, 0.5f});
    EXPECT_EQ(RayHits({10, 10, 4.5f}, kDown), "box5");
}
