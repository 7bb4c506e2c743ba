/*
 * Checks the pool that hands out miss risers: how many idle ones it keeps, that it reuses them,
 * and what it does when a riser, the prefab or the interface is gone. PoolWorld builds a runtime
 * with an active scene and an inert one for the template, then wakes a Pools component that fills
 * the static missRiserPool. Tests reach the pool through that static and count the risers parented
 * under the interface controller.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/level/Pools.h"
#include "game/ui/ScoreRiser.h"
#include "game/ui/UIControl.h"
#include "support/LogCapture.h"

using game::Pools;
using game::ScoreRiser;

namespace {

constexpr double kStep = 1.0 / 60.0;

// The interface controller, a riser template in an inert scene and the pools component.
struct PoolWorld {
    engine::Runtime rt;
    engine::Scene* main = nullptr;
    game::UIControl* ui = nullptr;
    ScoreRiser* prefab = nullptr;

    // Either piece can be left out to provoke its error. Main is made active first, because
    // objects created without a scene argument are meant to land there.
    explicit PoolWorld(bool withPrefab = true, bool withUI = true) {
        main = rt.CreateScene("Main", 1);
        rt.SetActiveScene(main);
        engine::Scene* templates = rt.CreateScene("Templates", -1, true);
        if (withUI) ui = engine::GameObject::Create("UI")->AddComponent<game::UIControl>();
        prefab = engine::GameObject::Create("MissRiser", nullptr, templates)->AddComponent<ScoreRiser>();
        auto* pools = engine::GameObject::Create("Pools");
        // Without the hold, Pools could wake inside AddComponent, before missRiserPrefab is
        // assigned.
        pools->HoldLifecycle(true);
        auto* component = pools->AddComponent<Pools>();
        if (withPrefab) component->missRiserPrefab = prefab;
        pools->HoldLifecycle(false);  // wakes with its field set, as a loaded scene does
        rt.Step(kStep);
    }
    // Counts inactive risers too, so idle pooled ones are included. Needs a world built with its
    // UI.
    size_t RisersUnderUI() const {
        std::vector<ScoreRiser*> risers;
        ui->gameObject().GetComponentsInChildren(risers, true);
        return risers.size();
    }
};

}  // namespace

TEST(Pools, SeventeenMissesLeaveSixteenPooledAndReuseThem) {
    PoolWorld w;
    ASSERT_TRUE(Pools::missRiserPool);
    std::vector<ScoreRiser*> risers;
    for (int i = 0; i < 17; ++i) risers.push_back(Pools::missRiserPool->Get());
    for (ScoreRiser* r : risers) {
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r, w.prefab);
        EXPECT_TRUE(r->gameObject().activeSelf());
        EXPECT_EQ(r->transform().parent(), &w.ui->transform());
    }
    EXPECT_EQ(std::set<ScoreRiser*>(risers.begin(), risers.end()).size(), 17u);

    // A Ref turns false once its object is destroyed, while the raw pointer in risers would simply
    // dangle.
    const engine::Ref<ScoreRiser> seventeenth = risers.back();
    for (ScoreRiser* r : risers) Pools::missRiserPool->Release(r);
    EXPECT_EQ(Pools::missRiserPool->CountInactive(), 16u);
    w.rt.Step(kStep);
    EXPECT_EQ(w.RisersUnderUI(), 16u);
    EXPECT_FALSE(seventeenth);
    // Stops at sixteen, since the last pointer no longer leads to a living object.
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(risers[static_cast<size_t>(i)]->gameObject().activeSelf());

    // The pooled ones come back before anything new is made.
    risers.pop_back();
    std::set<ScoreRiser*> kept(risers.begin(), risers.end());
    // Membership alone would not notice a riser made anew and parented here; the unchanged count
    // of 16 below does.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(kept.count(Pools::missRiserPool->Get()), 1u);
    EXPECT_EQ(w.RisersUnderUI(), 16u);
    EXPECT_EQ(kept.count(Pools::missRiserPool->Get()), 0u);
    EXPECT_EQ(w.RisersUnderUI(), 17u);
}

// The pool still holds the riser when it is destroyed from outside, so Get has to pass over the
// dead entry and return a live one. The result is not compared with first, whose address may have
// been reused.
TEST(Pools, AnIdleRiserDestroyedElsewhereIsSkipped) {
    PoolWorld w;
    ScoreRiser* first = Pools::missRiserPool->Get();
    Pools::missRiserPool->Release(first);
    engine::Destroy(&first->gameObject());
    w.rt.Step(kStep);
    ScoreRiser* next = Pools::missRiserPool->Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST(Pools, MissingPiecesLogTheirLine) {
    {
        testing_support::LogCapture log;
        // The capture starts before the world, as this error is logged while Pools wakes. In the
        // second block the error comes from Get, so there it starts after.
        PoolWorld w(false);
        EXPECT_TRUE(log.HasError("missRiserPrefab missing"));
        EXPECT_FALSE(Pools::missRiserPool);
    }
    {
        PoolWorld w(true, false);
        testing_support::LogCapture log;
        EXPECT_EQ(Pools::missRiserPool->Get(), nullptr);
        EXPECT_TRUE(log.HasError("UIControl.inst is null"));
    }
}
