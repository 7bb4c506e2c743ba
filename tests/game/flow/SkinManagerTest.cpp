/*
 * Checks how skins are looked up, unlocked, claimed, chosen and carried through a save. Most tests
 * build a fresh Skins fixture, set flags or the public chosenSkins list directly, call the manager
 * and read the same fields back. Both skinLibrarys and chosenSkins are indexed by skin type: 0
 * alien, 1 gun, 2 scanner. The last test goes through start-up with a written save file instead,
 * so loading, claiming and writing back are covered together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/ScopedService.h"
#include "game/characters/CharacterBody.h"
#include "game/flow/CampaignWorld.h"
#include "game/flow/SkinManager.h"
#include "support/LogCapture.h"

using game::InsideType;
using game::Skin;
using game::SkinManager;
using game::SkinType;

namespace {

// Keeps the names of gameplay events in call order and drops those for other back ends, so the
// size checks below count gameplay events only.
class RecordingAnalytics : public engine::Analytics {
  public:
    std::vector<std::string> custom;
    void CustomEvent(std::string_view name, BackEnd backEnd) override {
        if (backEnd == BackEnd::Gameplay) custom.emplace_back(name);
    }
    void LevelEvent(LevelStatus, int) override {}
};

// Libraries of 5 alien, 4 gun and 2 scanner skins, all locked; each alien skin a body template.
struct Skins {
    // Members are initialised in declaration order, and the manager's initialiser already creates
    // an object, so the runtime has to stay declared above it.
    engine::Runtime rt;
    SkinManager* manager = engine::GameObject::Create("Skins")->AddComponent<SkinManager>();
    std::vector<game::CharacterBody*> alienBodies;

    Skins() {
        const int sizes[] = {5, 4, 2};
        // The loop indexes skinLibrarys without sizing it, so it relies on a new manager already
        // holding at least three libraries.
        for (int t = 0; t < 3; ++t)
            manager->skinLibrarys[static_cast<size_t>(t)].skins.resize(static_cast<size_t>(sizes[t]));
        // A separate body for each alien skin lets a test tell by pointer which skin a lookup went
        // through. Gun and scanner skins get no prefab.
        for (Skin& skin : manager->skinLibrarys[0].skins) {
            auto* body = engine::GameObject::Create("Alien Body")->AddComponent<game::CharacterBody>();
            alienBodies.push_back(body);
            skin.skinPrefab = &body->gameObject();
        }
    }
    // The index is not range checked, and the reference points into the library's vector, so it
    // must not be kept across a resize.
    Skin& At(SkinType type, int i) {
        return manager->skinLibrarys[static_cast<size_t>(type)].skins[static_cast<size_t>(i)];
    }
};

}  // namespace

TEST(SkinManagerChoice, CurrentSkinFallsBackToSkinZero) {
    struct Case {
        const char* name;
        std::vector<int> chosen;
        bool unlocked;
        int expected;
    };
    // The alien library has indices 0 to 4, so 2 is a valid choice, while 9, -1 and a missing
    // entry are not.
    const Case cases[] = {
        {"unlocked choice", {2, 0, 0}, true, 2},  {"locked choice", {2, 0, 0}, false, 0},
        {"past the library", {9, 0, 0}, true, 0}, {"negative", {-1, 0, 0}, true, 0},
        {"choice list too short", {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skins s;
        // Skin 0 stays locked in each case, so the fallback is shown to return it even while it is
        // locked itself.
        s.At(SkinType::Alien, 2).unlocked = c.unlocked;
        s.manager->chosenSkins = c.chosen;
        testing_support::LogCapture log;
        EXPECT_EQ(s.manager->GetCurrentSkin(SkinType::Alien), &s.At(SkinType::Alien, c.expected));
        // Falling back is normal behaviour and logs nothing, unlike the empty library in the next
        // test.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(SkinManagerChoice, AnEmptyLibraryHasNoSkin) {
    Skins s;
    // Two ways to have no skin: the gun library exists but is empty, while the scanner library is
    // cut off the end of the list. Both must give null and an error naming the type.
    s.manager->skinLibrarys[1].skins.clear();
    s.manager->skinLibrarys.resize(2);
    testing_support::LogCapture log;
    EXPECT_EQ(s.manager->GetCurrentSkin(SkinType::Gun), nullptr);
    EXPECT_EQ(s.manager->GetCurrentSkin(SkinType::Scanner), nullptr);
    EXPECT_TRUE(log.HasError("No Gun Skins"));
    EXPECT_TRUE(log.HasError("No Scanner Skins"));
    EXPECT_EQ(s.manager->GetSkin(SkinType::Gun, 0), nullptr);
}

TEST(SkinManagerChoice, OffersUnlockAndClaimsAlsoChoose) {
    engine::ScopedService<engine::Analytics, RecordingAnalytics> analytics;
    Skins s;
    // The offer is a type and a skin number, so {1, 3} is gun skin 3. With false it is only
    // unlocked: no claim, no change of choice and no event.
    s.manager->UnlockClaimSkin({1, 3}, false);
    EXPECT_TRUE(s.At(SkinType::Gun, 3).unlocked);
    EXPECT_FALSE(s.At(SkinType::Gun, 3).claimed);
    EXPECT_EQ(s.manager->chosenSkins, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(analytics->custom.empty());

    // Claiming the skin that is already unlocked sets entry 1 of the choices to 3 and sends one
    // event, whose name is built from the type and the number.
    s.manager->UnlockClaimSkin({1, 3}, true);
    EXPECT_TRUE(s.At(SkinType::Gun, 3).claimed);
    EXPECT_EQ(s.manager->chosenSkins, (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(analytics->custom, std::vector<std::string>{"SkinClaimed_Gun_3"});

    testing_support::LogCapture log;
    s.manager->UnlockClaimSkin({2, 5}, true);  // the scanner library has two skins
    // Here the type itself is out of range, whereas the offer before has a valid type and a bad
    // skin number.
    s.manager->UnlockClaimSkin({4, 0}, true);
    EXPECT_TRUE(log.HasError("Offer (2, 5) names no skin"));
    EXPECT_TRUE(log.HasError("Offer (4, 0) names no skin"));
    // Still the one event from the valid claim, so rejected offers send none.
    EXPECT_EQ(analytics->custom.size(), 1u);
}

TEST(SkinManagerChoice, MenuChoosesOnlyClaimedSkinsUnlessItClaims) {
    struct Case {
        const char* name;
        int skinNo;
        bool alreadyClaimed, claim;
        int chosen;
        bool claimedAfter;
    };
    // The scanner choice starts at 0, so an expected 0 means that the call left it unchanged.
    const Case cases[] = {
        {"unclaimed, no claim", 1, false, false, 0, false},
        {"unclaimed, claim", 1, false, true, 1, true},
        {"claimed", 1, true, false, 1, true},
        {"outside the library", 2, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skins s;
        // At does not check its index, so skin 2 of the two-skin library must not be looked up
        // here or below.
        if (c.skinNo < 2) s.At(SkinType::Scanner, c.skinNo).claimed = c.alreadyClaimed;
        s.manager->MenuChooseSkin(SkinType::Scanner, c.skinNo, c.claim);
        EXPECT_EQ(s.manager->chosenSkins[2], c.chosen);
        if (c.skinNo < 2) {
            EXPECT_EQ(s.At(SkinType::Scanner, c.skinNo).claimed, c.claimedAfter);
            // Skins start locked, so this shows that claiming also unlocks, and that an already
            // claimed skin can be chosen without being unlocked by it.
            EXPECT_EQ(s.At(SkinType::Scanner, c.skinNo).unlocked, c.claim);
        }
    }
}

TEST(SkinManagerInside, BodiesByInsideType) {
    Skins s;
    auto* skeleton = engine::GameObject::Create("Skeleton")->AddComponent<game::CharacterBody>();
    auto* infected = engine::GameObject::Create("Infected")->AddComponent<game::CharacterBody>();
    // The position in the list carries the meaning: entry 0 answers for Human and entry 1 for
    // Infected_Head.
    s.manager->skeletonSkins = {skeleton, infected};
    s.manager->chosenSkins = {3, 0, 0};
    // GetCurrentSkin replaces a locked choice by skin 0, so skin 3 is unlocked for the alien
    // lookup to lead to body 3.
    s.At(SkinType::Alien, 3).unlocked = true;
    EXPECT_EQ(s.manager->GetInside(InsideType::Alien), s.alienBodies[3]);
    EXPECT_EQ(s.manager->GetInside(InsideType::Human), skeleton);
    EXPECT_EQ(s.manager->GetInside(InsideType::Infected_Head), infected);
    EXPECT_EQ(s.manager->GetInside(InsideType::AlienKing), nullptr);
    // With only the skeleton left, entry 1 is past the end and the lookup has to give null.
    s.manager->skeletonSkins.resize(1);
    EXPECT_EQ(s.manager->GetInside(InsideType::Infected_Head), nullptr);
}

TEST(SkinManagerSave, FlagsGoOutInLibraryOrderAndShortArraysComeBackPartly) {
    Skins s;
    s.At(SkinType::Gun, 1).unlocked = true;
    s.At(SkinType::Gun, 3).unlocked = s.At(SkinType::Gun, 3).claimed = true;
    // The second argument picks the flag: true saves unlocked, false saves claimed.
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Gun, true), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Gun, false), (std::vector<bool>{false, false, false, true}));

    s.At(SkinType::Alien, 4).unlocked = true;  // past the saved flags: keeps its value
    // Two alien flags set skins 0 and 1 and leave 2 to 4 alone. The empty gun list changes
    // nothing, and of the six scanner flags only the first two have a skin to go to.
    s.manager->LoadRewardsFromSave({{true, true}, {}, {true, false, true, false, true, true}},
                                   {{false, true}}, {1, 2}, {0}, {0});
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Alien, true),
              (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Alien, false),
              (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Gun, true), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(s.manager->SaveUnlocks(SkinType::Scanner, true), (std::vector<bool>{true, false}));
    // A short saved choice list replaces the manager's; the type it lacks chooses skin 0.
    EXPECT_EQ(s.manager->chosenSkins, (std::vector<int>{1, 2, 0}));
    s.manager->MenuChooseSkin(SkinType::Scanner, 0, true);
    EXPECT_EQ(s.manager->chosenSkins[2], 0);
}

TEST(SkinManagerSave, StartUpClaimsWhatIsUnlockedAndSaves) {
    game_test::CampaignWorld w(1);
    game::SaveFile save;
    save.alienSkinsUnlocked = std::vector<bool>{true, false, true};
    save.alienSkinsClaimed = std::vector<bool>{true, true, false};  // skin 1: claimed but locked
    save.gunSkinsUnlocked = std::vector<bool>{false, true};
    save.chosenSkins = std::vector<int>{2, 1, 0};
    // The save must be on disk before the controllers are created, since they read it at creation.
    w.WriteSave(save);
    // The libraries get the sizes of the saved flag lists, three alien and two gun skins. The
    // scanner library is left alone and saves an empty list.
    w.CreateControllers([](game::LevelManager& m, SkinManager& skins) {
        m.levelFunnels.push_back(game::LevelFunnel("f", {1}, nullptr));
        skins.skinLibrarys[0].skins.resize(3);
        skins.skinLibrarys[1].skins.resize(2);
    });
    // Claimed ends up equal to unlocked: skin 1 loses its claim because it is locked, and skin 2
    // gains one because it is unlocked.
    EXPECT_EQ(w.skins->SaveUnlocks(SkinType::Alien, false), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(w.skins->SaveUnlocks(SkinType::Gun, false), (std::vector<bool>{false, true}));
    // Reading the save back shows that the corrected claims were written, not just held in memory.
    const auto written = w.Saved();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->alienSkinsClaimed, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(written->gunSkinsClaimed, (std::vector<bool>{false, true}));
    EXPECT_EQ(written->scannerSkinsClaimed, std::vector<bool>{});
    EXPECT_EQ(written->chosenSkins, (std::vector<int>{2, 1, 0}));
}
