// The gun skin's demonstration on a shipped level's stand: in the skin menu the gun shoots at the
// stand's target dummy, which takes the zap and stays, while the level below goes on untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlatformSetup.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/common/SkinType.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/tools/GunLazer.h"
#include "game/tools/LazerScript.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/RewardGun.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// Boots the shipped main scene once per listed level, cuts the level funnel down to that one scene
// and steps the runtime in fixed frames until the level and its start panel are up. The test then
// notes the level's mode, alien counts and counter ticks, opens the skin menu on the gun and
// watches nine simulated seconds for the beam and the zap. Those notes must be taken before the
// menu opens, because they are compared with the same readings afterwards. Last, the dummy's place
// is projected through the stand's camera and the player's.
constexpr double kStep = 1.0 / 60.0;
const std::string kContent = PELLOWICK_SOURCE_DIR "/content";

struct LevelCase {
    const char* name;
    int scene;  // in the funnel's numbering
};

// Which of the alien counter's ticks show: the aliens-left count the player sees.
std::vector<bool> CounterTicks() {
    // A counter without a check object adds false instead of being skipped, so entry i stays
    // counter i and two snapshots can be compared as whole vectors.
    std::vector<bool> out;
    for (const game::AlienCounter& c : game::UIControl::inst->alienCounters)
        out.push_back(c.check && c.check->gameObject().activeSelf());
    return out;
}

// The beam of the gun on the menu stand, once one stands there.
const game::LazerScript* StandBeam(const game::DisplayReward& display) {
    // A dynamic_cast of null gives null, so an empty stand, another kind of reward or a gun script
    // of another class all end as "no beam" and the caller can ask on every frame.
    const auto* reward = dynamic_cast<const game::RewardGun*>(display.rewardScript.Get());
    const auto* gun = reward ? dynamic_cast<const game::GunLazer*>(reward->gunScript.Get()) : nullptr;
    return gun ? gun->lazerScript.Get() : nullptr;
}

class ShippedGunDemo : public testing::TestWithParam<LevelCase> {
  protected:
    // A failed ASSERT here keeps the test body from running. The funnel is overwritten before the
    // first frame is stepped, so the level that comes up is the parameter's scene.
    void SetUp() override {
        ASSERT_TRUE(app::InstallPlatform(rt, ""));
        engine::Content::SetRoot(kContent);
        engine::Screen::SetSize(540, 1170);
        ASSERT_TRUE(engine::SceneManager::LoadScene(1));
        game::LevelManager* manager = game::GameControl::levelManager.Get();
        ASSERT_TRUE(manager);
        manager->levelFunnels.at(0).sceneNumbers = {GetParam().scene};
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kStep) rt.Step(kStep);
    }
    // Members are destroyed in reverse order: the runtime goes first, while the log capture and
    // the data folder still exist. Keep rt last.
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime rt;
};

TEST_P(ShippedGunDemo, TheMenuGunZapsTheDummyWhichStaysAndCountsForNothing) {
    game::LevelControl* level = nullptr;
    // Gives up after 20 simulated seconds, about 1200 frames; the ASSERT below then reports the
    // missing level.
    for (double t = 0; t < 20.0 && !level; t += kStep) {
        rt.Step(kStep);
        level = game::GameControl::CurrentLevel();
    }
    ASSERT_TRUE(level);
    Run(4.0);  // the start panel is up
    ASSERT_TRUE(game::UIControl::inst && !game::UIControl::inst->UIManagerBusy());
    game::DisplayReward* display = level->displayReward.Get();
    ASSERT_TRUE(display);
    game::Character* dummy = display->demoGunTargetDummy_Menu.Get();
    ASSERT_TRUE(dummy) << "the gun has nothing to shoot at";
    EXPECT_EQ(display->demoGunTargetDummy_Victory.Get(), dummy);
    ASSERT_TRUE(display->demoGunTargetDummyResetGO_Menu);
    EXPECT_TRUE(dummy->alwaysInvulnerable);
    for (const game::Section& s : level->sections)
        for (const game::CharacterEntry& e : s.characterList) EXPECT_NE(e.character.Get(), dummy);
    EXPECT_FALSE(dummy->gameObject().activeInHierarchy()) << "the dummy stands about during play";

    const game::GameMode mode = game::GameControl::CurrentMode();
    const int aliens = level->CountAliensLeft(false);
    const int toZap = level->CountAliensLeft(true);
    const std::vector<bool> ticks = CounterTicks();
    const int hitpoints = dummy->hitpoints;

    game::UIControl::inst->OpenSkinMenu(static_cast<int>(game::SkinType::Gun));
    // Held beside the raw pointer so that a removal during the zap can be noticed; it is checked
    // before the raw pointer is used again after the loop.
    const engine::Ref<game::Character> dummyRef(dummy);
    // Both flags latch: the beam and the BeingShot status may last only some of the roughly 540
    // frames, and one frame of each is enough.
    bool beamOnDummy = false, zapped = false;
    for (double t = 0; t < 9.0; t += kStep) {
        rt.Step(kStep);
        const game::LazerScript* beam = StandBeam(*display);
        beamOnDummy =
            beamOnDummy || (beam && beam->firing() && beam->lazerEndGO.Get() == &dummy->gameObject());
        zapped = zapped || (dummyRef && dummyRef->currentStatus == game::CharacterStatus::BeingShot);
    }
    EXPECT_TRUE(beamOnDummy) << "no beam reached the dummy";
    EXPECT_TRUE(zapped);

    EXPECT_EQ(game::GameControl::CurrentMode(), mode) << "the zap decided the level";
    EXPECT_EQ(level->CountAliensLeft(false), aliens);
    EXPECT_EQ(level->CountAliensLeft(true), toZap);
    EXPECT_EQ(CounterTicks(), ticks);
    EXPECT_FALSE(log.HasWarning("not found on list"));
    ASSERT_TRUE(dummyRef) << "the dummy was removed";
    EXPECT_NE(dummy->currentStatus, game::CharacterStatus::Dead);
    EXPECT_EQ(dummy->hitpoints, hitpoints);

    // Seen by the stand's camera beside the gun; not by the player's.
    const auto* overlay = display->overlayCamera->GetComponent<engine::Camera>();
    ASSERT_TRUE(overlay);
    // Feet and crown: the body's parts are baked about its feet, so their places say little.
    const engine::Transform& body = dummy->transform();
    // On a picture of 540 by 1170, both points must fall between 270 and 486 across and between
    // 585 and about 959 up, with y growing towards the top.
    for (const engine::Vector3& point : {body.position(), body.TransformPoint(engine::Vector3(0, 1.9f, 0))}) {
        const engine::Vector3 at = overlay->WorldToScreenPoint(point);
        EXPECT_GT(at.z, overlay->nearClipPlane);
        EXPECT_GT(at.x, 0.5f * overlay->pixelWidth()) << "not beside the gun";
        EXPECT_LT(at.x, 0.9f * overlay->pixelWidth());
        EXPECT_GT(at.y, 0.5f * overlay->pixelHeight()) << "behind the menu's slots";
        EXPECT_LT(at.y, 0.82f * overlay->pixelHeight()) << "under the victory banner";
    }
    const engine::Camera* player =
        level->levelCamera ? level->levelCamera->gameObject().GetComponentInChildren<engine::Camera>()
                           : nullptr;
    ASSERT_TRUE(player);
    const engine::Vector3 seen = player->WorldToScreenPoint(dummy->transform().position());
    // Being out of view on a single count is enough: behind the camera, or past any one edge of
    // the picture.
    EXPECT_FALSE(seen.z > 0 && seen.x > 0 && seen.x < player->pixelWidth() && seen.y > 0 &&
                 seen.y < player->pixelHeight())
        << "the player's camera sees the dummy";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedGunDemo,
                         testing::Values(LevelCase{"FirstLevel", 2}, LevelCase{"ActionLevel", 3},
                                         LevelCase{"CompiledLevel", 4}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
