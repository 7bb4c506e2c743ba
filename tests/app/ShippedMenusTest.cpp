// The start panel's menus in the shipped game: the main scene and the campaign's first level,
// loaded from content/ and driven through taps on the buttons' screen positions.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/PlatformSetup.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/UIControl.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
const std::string kContent = PELLOWICK_SOURCE_DIR "/content";

engine::GameObject* Named(const engine::Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// The shipped main scene over the funnel's first level. `highestLevel` goes into the save the game
// starts from: at 2 (the funnel's length) every level has been attempted and the time-zone button shows.
struct ShippedGame {
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime rt;
    engine::Scene* main = nullptr;
    game::UIControl* ui = nullptr;

    explicit ShippedGame(int highestLevel) {
        game::SaveFile save;
        save.highestLevel = highestLevel;
        data.Write("Pellowick.sav", save.Encode());
        EXPECT_TRUE(app::InstallPlatform(rt, ""));
        engine::Content::SetRoot(kContent);
        main = engine::SceneManager::LoadScene(1);
        ui = game::UIControl::inst.Get();
    }

    void Step() { rt.Step(kStep); }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void StepFor(double seconds) {
        StepUntil([] { return false; }, seconds);
    }

    bool Shown(std::string_view name) const {
        const engine::GameObject* o = Named(*main, name);
        return o && o->activeInHierarchy();
    }
    // Waits for the button to be up and idle, then taps its centre; false if it never shows.
    bool Tap(std::string_view name) {
        engine::GameObject* button = Named(*main, name);
        if (!button || !StepUntil([&] { return button->activeInHierarchy() && !ui->UIManagerBusy(); }, 5.0))
            return false;
        StepFor(0.3);  // let it finish growing in
        std::array<engine::Vector2, 4> corners{};
        if (!button->GetComponent<engine::RectTransform>()->GetScreenCorners(corners)) return false;
        const engine::Vector2 at = (corners[0] + corners[2]) * 0.5f;
        engine::Input::InjectDown(at.x, at.y);
        Step();
        engine::Input::InjectUp(at.x, at.y);
        Step();
        return true;
    }
    bool StartPanelUp() {
        return StepUntil([&] { return Shown("Start Button") && !ui->UIManagerBusy(); }, 10.0);
    }
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        // The shipped skins carry no stand models yet, so the menu's stand stays empty.
        for (const auto& line : log.lines)
            if (line.level != engine::LogLevel::Info && line.text != "no skin found")
                out.push_back(line.text);
        return out;
    }
    std::optional<game::SaveFile> Saved() const {
        return game::SaveFile::ReadFrom(data.data() / "Pellowick.sav");
    }
};

TEST(ShippedMenus, SkinMenuChoosesAndClaimsAGunSkin) {
    ShippedGame g(0);
    ASSERT_TRUE(g.ui);
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_FALSE(g.Shown("Time Zone Button"));  // not every level attempted yet
    EXPECT_FALSE(g.Shown("New Gun Skin"));

    // A second gun skin, offered after a win and declined: unlocked, not yet claimed.
    game::SkinManager* skins = game::GameControl::skinManager.Get();
    ASSERT_TRUE(skins);
    std::vector<game::Skin>& guns = skins->skinLibrarys[1].skins;
    game::Skin second = guns.at(0);
    second.unlocked = second.claimed = false;
    second.unlockedImage = "skins/gun_1";
    second.lockedImage = "skins/gun_1_silhouette";
    guns.push_back(second);
    skins->UnlockClaimSkin({1, 1}, false);

    ASSERT_TRUE(g.Tap("Gun Skin Button"));
    ASSERT_TRUE(g.StepUntil([&] { return g.Shown("Skin Menu") && !g.ui->UIManagerBusy(); }, 5.0));
    EXPECT_FALSE(g.Shown("Level Start Panel"));
    // The new skin is picked: its frame is up, the claim button offered, its picture a silhouette.
    EXPECT_TRUE(g.Shown("Slot Frame 2"));
    EXPECT_FALSE(g.Shown("Slot Frame 1"));
    EXPECT_TRUE(g.Shown("Claim Button"));
    auto* picture2 = Named(*g.main, "Slot Picture 2")->GetComponent<engine::Image>();
    EXPECT_EQ(picture2->sprite, "skins/gun_1_silhouette");
    EXPECT_EQ(picture2->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(Named(*g.main, "Slot Picture 3")->GetComponent<engine::Image>()->sprite,
              g.ui->missingSkinImage);
    EXPECT_EQ(Named(*g.main, "Slot Colour 2")->GetComponent<engine::Image>()->color, g.ui->unlockedColor);
    EXPECT_EQ(g.ui->currentDisplayedSkin, 1);

    // A locked slot does nothing and leaves the menu usable.
    ASSERT_TRUE(g.Tap("Skin Slot 3"));
    EXPECT_FALSE(g.ui->UIManagerBusy());
    EXPECT_EQ(g.ui->currentSkinButton, 1);

    ASSERT_TRUE(g.Tap("Claim Button"));
    EXPECT_TRUE(guns[1].claimed);
    EXPECT_EQ(skins->chosenSkins[1], 1);
    EXPECT_EQ(picture2->sprite, "skins/gun_1");
    EXPECT_EQ(picture2->color, glm::vec4(1, 1, 1, 1));
    std::optional<game::SaveFile> saved = g.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gunSkinsClaimed, (std::vector<bool>{true, true}));
    EXPECT_EQ(saved->chosenSkins->at(1), 1);

    // Choosing the first, claimed skin again makes it the chosen one without a claim.
    ASSERT_TRUE(g.Tap("Skin Slot 1"));
    ASSERT_TRUE(g.StepUntil([&] { return !g.ui->UIManagerBusy(); }, 3.0));
    EXPECT_EQ(skins->chosenSkins[1], 0);
    EXPECT_TRUE(g.Shown("Slot Frame 1"));
    EXPECT_FALSE(g.Shown("Claim Button"));

    // The back key presses the menu's back button.
    g.StepFor(0.3);
    engine::Input::InjectBack();
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_FALSE(g.Shown("Skin Menu"));
    EXPECT_FALSE(g.Shown("Time Zone Button"));
    EXPECT_EQ(Named(*g.main, "Chosen Gun Skin")->GetComponent<engine::Image>()->sprite,
              guns[0].unlockedImage);
    EXPECT_FALSE(g.Shown("New Gun Skin"));  // nothing left to claim
    EXPECT_FALSE(g.ui->UIManagerBusy());
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

TEST(ShippedMenus, TimeZonePanelOpensClosesAndGoesToTheChosenZone) {
    ShippedGame g(2);
    ASSERT_TRUE(g.ui);
    ASSERT_TRUE(g.StartPanelUp());
    ASSERT_TRUE(g.StepUntil([&] { return g.Shown("Time Zone Button"); }, 2.0));

    ASSERT_TRUE(g.Tap("Time Zone Button"));
    ASSERT_TRUE(
        g.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
    EXPECT_TRUE(g.Shown("Time Zone Panel"));
    EXPECT_FALSE(g.Shown("Level Start Panel"));
    const auto* caption = Named(*g.main, "Go To Label")->GetComponent<engine::Text>();
    EXPECT_EQ(caption->text.rfind("Go to ", 0), 0u) << caption->text;

    // Back (the panel's back button, pressed here by the back key) returns to the start panel.
    engine::Input::InjectBack();
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_FALSE(g.Shown("Time Zone Panel"));
    EXPECT_TRUE(g.Shown("Time Zone Button"));
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::StopControls);

    // Open again and go: the cover comes up and the chosen zone's level loads behind it.
    ASSERT_TRUE(g.Tap("Time Zone Button"));
    ASSERT_TRUE(
        g.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
    game::LevelControl* before = game::GameControl::CurrentLevel();
    ASSERT_TRUE(g.Tap("Go To Button"));
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::StopControls);
    ASSERT_TRUE(g.StepUntil([&] { return g.Shown("Foreground Panel"); }, 3.0));
    ASSERT_TRUE(g.StepUntil(
        [&] { return game::GameControl::CurrentLevel() && game::GameControl::CurrentLevel() != before; },
        20.0));
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_FALSE(g.Shown("Time Zone Panel"));
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

}  // namespace
