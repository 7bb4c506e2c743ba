/*
 * Checks the time-zone map against the scene built by MapWorld: which zone a level falls in, how
 * the wheel is laid out at a given progress, how tiles are liberated, and how the king moves on or
 * is destroyed. The tests call into the map and read the outcome from scene objects such as texts,
 * scales and material values. Animated parts are followed by stepping frames and sampling at
 * chosen times, so their expected values carry a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/MapWorld.h"
#include "support/LogCapture.h"

using game_test::MapWorld;

TEST(MapControl, SetsUpOnTheZoneOfTheLevelWithItsCrystals) {
    struct Case {
        int levelNo;
        int zone;
    };
    // Six levels make a zone, so the zone is the level divided by 6 without its remainder: 5 / 6
    // is 0, 6 / 6 and 11 / 6 are 1, 12 / 6 is 2.
    const Case cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNo);
        MapWorld w;
        // Levels 0..5 play scenes 2..7: two crystals in zone 0, one (scene 9 = level 7) in zone 1.
        w.manager->collectedCrystals = {3, 7, 9, 40};
        // The level has to be set first, because SetUpMap works out the zone from it. Scene 40
        // lies outside the funnel's scenes 2 to 13 and adds to none of the counts checked below.
        w.SetLevel(c.levelNo);
        w.map->SetUpMap(true);
        EXPECT_EQ(w.map->highlightNo, c.zone);
        EXPECT_FLOAT_EQ(w.map->wheelOfTimeProgress, static_cast<float>(c.zone));
        EXPECT_EQ(w.zones[0]->gemCountText->text, "2/5");
        EXPECT_EQ(w.zones[1]->gemCountText->text, "1/5");
        EXPECT_EQ(w.zones[2]->gemCountText->text, "0/5");
        EXPECT_EQ(w.map->CurrentTileName(), "Era " + std::to_string(c.zone));
        // Zones before the current one are liberated; the king stands on the current tile.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Progress(i), i < c.zone ? 1.0f : 0.0f) << i;
        EXPECT_TRUE(w.king->gameObject().activeSelf());
        EXPECT_EQ(w.king->transform().position(), w.Stand(c.zone));
        // The wheel was laid out before he took his place: laying it out again leaves him on it.
        w.map->SetPositions();
        EXPECT_EQ(w.king->transform().position(), w.Stand(c.zone));
        // The colour band sits around the wheel's centre height (1).
        auto* m = w.Tile(0)->meshRends[0]->materials()[0].Get();
        EXPECT_FLOAT_EQ(m->GetFloat(game::Constants::topHeightID), 1.5f);
        EXPECT_FLOAT_EQ(m->GetFloat(game::Constants::lowHeightID), 1.25f);
    }
}

TEST(MapControl, RescuedBeforeTheZoneAndTheLastZone) {
    struct Case {
        int zone;
        bool missingZone1;
        int rescued;
        bool last;
    };
    // Zone i counts i + 1 rescued.
    const Case cases[] = {
        {0, false, 0, false}, {3, false, 6, false}, {5, false, 15, true}, {3, true, 1, false}};
    for (const Case& c : cases) {
        MapWorld w;
        // A gap ends the sum instead of being skipped: for zone 3 the full count is 1 + 2 + 3 = 6,
        // and without zone 1 it is 1 from zone 0, not 1 + 3 = 4.
        if (c.missingZone1) w.map->timeZones[1] = nullptr;
        w.map->highlightNoCalculated = true;
        w.map->highlightNo = c.zone;
        EXPECT_EQ(w.map->RescuedAtStart(), c.rescued) << c.zone;
        EXPECT_EQ(w.map->isLastLevel(), c.last) << c.zone;
    }
}

TEST(MapControl, WithoutALevelManagerTheLevelsDefaultZoneIsShownWithFullZones) {
    MapWorld w;
    engine::Destroy(w.manager);
    w.Step();
    w.level->defaultZoneNo = 4;
    w.map->SetUpMap(true);
    EXPECT_EQ(w.map->highlightNo, 4);
    EXPECT_EQ(w.zones[3]->gemCountText->text, "5/5");
}

TEST(MapControl, LevelSelectClampsAndLaysTheWheelOut) {
    struct Case {
        float asked;
        float progress;
    };
    const Case cases[] = {{-1.0f, 0.0f}, {2.5f, 2.5f}, {9.0f, 5.0f}};
    for (const Case& c : cases) {
        MapWorld w;
        w.map->LevelSelect(c.asked);
        EXPECT_FLOAT_EQ(w.map->wheelOfTimeProgress, c.progress) << c.asked;
    }

    // At 1.5: zones 0..3 show, 1 and 2 at full size with half-size titles, 0 and 3 at half size
    // without titles, 4 and 5 hidden.
    MapWorld w;
    w.map->LevelSelect(1.5f);
    struct Zone {
        bool active;
        float scale;
        float title;
    };
    // Size follows the distance from the wheel's progress. At 1.5, zones 1 and 2 are 0.5 away,
    // zones 0 and 3 are 1.5 away, and zones 4 and 5 are 2.5 or more away and switched off.
    const Zone expected[] = {{true, 0.5f, 0.0f}, {true, 1.0f, 0.25f}, {true, 1.0f, 0.25f},
                             {true, 0.5f, 0.0f}, {false, 0.0f, 0.0f}, {false, 0.0f, 0.0f}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& z = *w.zones[static_cast<size_t>(i)];
        ASSERT_EQ(z.gameObject().activeSelf(), expected[i].active);
        if (!expected[i].active) continue;
        EXPECT_NEAR(z.transform().localScale().x, expected[i].scale, 1e-5f);
        EXPECT_NEAR(z.title->transform().localScale().x, expected[i].title, 1e-5f);
        // The count text shrinks in step with the title, from a full 0.45 against the title's 0.5:
        // a title at 0.25 gives 0.45 * 0.25 / 0.5 = 0.225.
        EXPECT_NEAR(z.gemCountText->transform().localScale().x, 0.45f * expected[i].title / 0.5f, 1e-5f);
        // On a circle of radius 0.56 round the wheel's centre.
        EXPECT_NEAR(glm::length(z.transform().position() - engine::Vector3(0, 1, 0)), 0.56f, 1e-4f);
    }
    // Neighbours are 20 degrees apart round the wheel.
    const engine::Vector3 a = w.zones[1]->transform().position() - engine::Vector3(0, 1, 0);
    const engine::Vector3 b = w.zones[2]->transform().position() - engine::Vector3(0, 1, 0);
    EXPECT_NEAR(engine::Angle(a, b), 20.0f, 0.01f);
}

TEST(MapControl, ChoosingShowsEveryTileLiberatedAndGrowsTheMapInWhileClosingTakesOneFrame) {
    MapWorld w(6, 2);
    w.SetLevel(14);  // zone 2
    w.map->SetUpMap(false);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Progress(i), 1.0f);
    EXPECT_FALSE(w.Tile(4)->mapUFOs[0]->gameObject().activeSelf());
    EXPECT_FALSE(w.king->gameObject().activeSelf());
    EXPECT_EQ(w.ui->TargetLevel(), 2);
    engine::GameObject* scaler = w.map->zoneScaler.Get();
    EXPECT_TRUE(scaler->activeSelf());
    // Growing in takes half a second: 15 frames are 0.25 s and reach about 0.5, and the 20 after
    // them pass the end, where the scale is exactly 1.
    w.Step(15);
    EXPECT_NEAR(scaler->transform().localScale().x, 0.5f, 0.05f);
    w.Step(20);
    EXPECT_FALSE(w.map->scalingZoneScaler);
    EXPECT_EQ(scaler->transform().localScale(), engine::Vector3(1.0f));

    w.map->HideMap();
    EXPECT_EQ(scaler->transform().localScale(), engine::Vector3(0.0f));
    // HideMap shrinks the scaler at once but leaves it active until the next frame, so a check of
    // its activity right after closing still finds it on.
    EXPECT_TRUE(scaler->activeSelf());
    w.Step();
    EXPECT_FALSE(scaler->activeSelf());
}

TEST(MapTile, FourUFOsFallAtEvenStepsAndTheSweepEndsAtTwo) {
    MapWorld w(6, 4);
    game::MapTileControl* tile = w.Tile(0);
    w.map->zoneScaler->SetActive(true);
    w.Step(40);  // the UFOs have grown in
    const double start = engine::Time::time();
    tile->Liberate();
    std::vector<double> fell(4, -1.0);
    std::vector<double> gone(4, -1.0);
    // Refs are copied out because the UFOs are destroyed during the test: a Ref then tests as
    // false, which is how the loop notices that a UFO has gone.
    std::vector<engine::Ref<game::MapUFO>> ufos(tile->mapUFOs.begin(), tile->mapUFOs.end());
    float midway = -1.0f;
    for (int f = 0; f < 200; ++f) {
        w.Step();
        const double t = engine::Time::time() - start;
        for (size_t k = 0; k < 4; ++k) {
            // The check for a removed UFO comes first, since the particles below are reached
            // through it. The first frame of each event is kept, with -1 for not seen yet.
            if (!ufos[k]) {
                if (gone[k] < 0) gone[k] = t;
                continue;
            }
            if (fell[k] < 0 && ufos[k]->deathParticles->activeSelf()) fell[k] = t;
        }
        if (midway < 0 && t >= 1.5) midway = w.Progress(0);
    }
    const double kFrame = 1.0 / 60.0;
    for (size_t k = 0; k < 4; ++k) {
        // UFO k falls at 0.5 * (k + 1) seconds, so at 0.5, 1.0, 1.5 and 2.0, and is removed 0.48 s
        // later. Both are seen on whole frames, hence the tolerance of one frame.
        EXPECT_NEAR(fell[k], 0.5 * static_cast<double>(k + 1), kFrame + 1e-6) << k;
        EXPECT_NEAR(gone[k], fell[k] + 0.48, kFrame + 1e-6) << k;
    }
    EXPECT_NEAR(midway, 0.5f, 0.02f);
    EXPECT_EQ(w.Progress(0), 2.0f);
}

TEST(MapTile, ATileWithoutMeshesSaysSo) {
    MapWorld w;
    w.Tile(0)->meshRends.clear();
    testing_support::LogCapture log;
    w.map->UnlockUpTo(1);
    EXPECT_TRUE(log.HasWarning("mesh rends null"));
}

// From EndofZoneMap: 0.5 s grow-in, 2 s until the king leaves, 2 s up, 2 s of wheel, 2 s down,
// each a frame or so longer for the frame it ends in.
TEST(MapPresentation, TheKingFliesToTheNextZoneOrIsDestroyedOnTheLast) {
    struct Case {
        int levelNo;
        bool last;
    };
    // Level 8 lies in zone 1 and has a next zone to fly to; 33 / 6 gives zone 5, the last of six.
    for (const Case c : {Case{8, false}, Case{33, true}}) {
        SCOPED_TRACE(c.levelNo);
        MapWorld w(6, 1);
        w.king->startPosSpeed = 100.0f;
        w.SetLevel(c.levelNo);
        const int zone = c.levelNo / 6;
        // Held as a Ref, as the king is destroyed in the last zone and the plain pointer in the
        // world would not show it.
        engine::Ref<game::KingCounter> king = w.king;
        w.map->SetUpMap(true);
        w.map->EndofZoneMap();
        const double start = engine::Time::time();
        // Times are measured from the start of the presentation, not from the previous call. The
        // small slack keeps a rounding error in the clock from adding a frame.
        auto stepTo = [&](double t) {
            while (engine::Time::time() - start < t - 1e-6) w.Step();
        };
        stepTo(0.6);
        EXPECT_GT(w.Progress(zone), 0.0f);  // the liberation has begun
        EXPECT_FALSE(king->moving);
        stepTo(2.6);
        if (c.last) {
            EXPECT_TRUE(king->dead);
            stepTo(4.0);
            EXPECT_FALSE(king);  // toppled, exploded and removed
            EXPECT_EQ(w.Progress(zone), 2.0f);
            continue;
        }
        EXPECT_TRUE(king->moving);
        stepTo(4.6);
        EXPECT_EQ(king->transform().position(), w.top->transform().position());
        stepTo(5.6);
        EXPECT_NEAR(w.map->wheelOfTimeProgress, zone + 0.5f, 0.05f);
        stepTo(6.6);
        EXPECT_FLOAT_EQ(w.map->wheelOfTimeProgress, zone + 1.0f);
        stepTo(8.7);
        EXPECT_EQ(king->transform().position(), w.Stand(zone + 1));
        EXPECT_FALSE(king->moving);
        // It turns to face as the stand does (at most half a turn at 360 degrees a second), then rants.
        stepTo(9.2);
        EXPECT_TRUE(king->ranting);
        EXPECT_FALSE(king->moving);
    }
}
