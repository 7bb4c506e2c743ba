#include <gtest/gtest.h>

#include <algorithm>

#include "game/characters/Collectable.h"
#include "game/level/LevelWorld.h"

using game::Collectable;
using game_test::LevelWorld;

namespace {

bool Listed(const game::Section& s, const Collectable* c) {
    return std::any_of(s.collectableList.begin(), s.collectableList.end(),
                       [&](const game::CollectableEntry& e) {
                           return e.collectable.Get() == c && e.gameObject.Get() == &c->gameObject();
                       });
}

}  // namespace

// Made before the level is current: each waits for it, then goes on the collectable layer under
// its own section only.
TEST(CollectableRegistration, EachWaitsForTheLevelAndJoinsItsOwnSection) {
    LevelWorld w(false, 3);
    const int sectionsOf[] = {0, 2, 2, 1};
    std::vector<Collectable*> collectables;
    for (int section : sectionsOf) {
        auto* c = engine::GameObject::Create("Gem")->AddComponent<Collectable>();
        c->mySection = section;
        collectables.push_back(c);
    }
    ASSERT_EQ(game::GameControl::CurrentLevel(), nullptr);
    w.Step(10);
    ASSERT_NE(game::GameControl::CurrentLevel(), nullptr);
    for (size_t i = 0; i < collectables.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(collectables[i]->gameObject().layer(), Collectable::kCollectableLayer);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(Listed(w.level->sections[static_cast<size_t>(s)], collectables[i]), s == sectionsOf[i]);
    }
    EXPECT_EQ(w.level->sections[2].collectableList.size(), 2u);
    // Only the current section's are found.
    EXPECT_EQ(w.level->GetCollectableFromList(&collectables[0]->gameObject()), collectables[0]);
    EXPECT_EQ(w.level->GetCollectableFromList(&collectables[1]->gameObject()), nullptr);
}

TEST(CollectableCollected, TakesItOffTheListSoItIsNotFoundAgain) {
    LevelWorld w;
    auto* a = engine::GameObject::Create("A")->AddComponent<Collectable>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Collectable>();
    w.Step(10);
    a->Collected();
    EXPECT_EQ(w.level->GetCollectableFromList(&a->gameObject()), nullptr);
    EXPECT_EQ(w.level->GetCollectableFromList(&b->gameObject()), b);
    a->Collected();  // a second call finds nothing to remove
    EXPECT_EQ(w.level->sections[0].collectableList.size(), 1u);
    EXPECT_TRUE(a->gameObject().activeSelf());  // the base leaves the object where it is
}
