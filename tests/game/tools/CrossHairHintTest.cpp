/*
 * Checks a one-time cross hair hint: Trigger shows and grows it, ResetTrigger shrinks and hides
 * it, and later triggers are ignored. HintWorld steps the runtime in fixed 1/60 s frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/tools/CrossHairHint.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct HintWorld {
    engine::Runtime rt;
    engine::GameObject* cross = nullptr;
    game::CrossHairHint* hint = nullptr;
    HintWorld() {
        cross = engine::GameObject::Create("Cross");
        hint = engine::GameObject::Create("Hint")->AddComponent<game::CrossHairHint>();
        hint->crossHairGO = cross;
        // One frame lets the hint start up; the cross is expected to be hidden after it.
        rt.Step(kStep);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
    float Scale() const { return cross->transform().localScale().x; }
};

}  // namespace

TEST(CrossHairHint, ShowsOnceGrowsAndShrinksFromWhereItStands) {
    HintWorld t;
    EXPECT_FALSE(t.cross->activeSelf());
    t.hint->Trigger();
    EXPECT_TRUE(t.cross->activeSelf());
    t.Step(29);  // 0.5 s of growing
    EXPECT_NEAR(t.Scale(), 0.5f, 0.02f);
    t.hint->Trigger();  // a second trigger does nothing
    t.hint->ResetTrigger();
    t.Step(1);
    EXPECT_GT(t.Scale(), 0.9f);  // 0.5 s left over a divisor of 0.5: nearly full at once
    t.Step(28);
    EXPECT_TRUE(t.cross->activeSelf());
    // Shrinking takes 0.5 s, or 30 frames: still visible after 29, gone after 32.
    t.Step(3);
    EXPECT_EQ(t.Scale(), 0.0f);
    EXPECT_FALSE(t.cross->activeSelf());
    t.hint->Trigger();
    EXPECT_FALSE(t.cross->activeSelf());
}
