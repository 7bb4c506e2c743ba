// The shipped alien skins: the skin the save file chooses is the body the scanner finds inside
// every disguised alien of a shipped level, and each skin brings models of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/PlatformSetup.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/RewardAlien.h"
#include "game/ui/RewardGun.h"
#include "game/ui/RewardScanner.h"
#include "game/ui/UIControl.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// Checks the skins of the shipped game from the saved choice through to what is drawn. The
// parameterised test writes a save, boots the main scene and steps until a level has disguised
// aliens, then compares the models inside them with the expected set. The ShippedMainScene tests
// boot without a save and go through the skin libraries: offers, pictures, the look on the reward
// stand and shadows. One further test loads the level scenes directly and inspects each reward
// stand without stepping a frame. MeshesOf reduces a body to its model names, which is how looks
// are compared.
constexpr double kStep = 1.0 / 60.0;
// Serves both as the content root and as the prefix for listing the campaign folder on disk,
// whereas scene names handed to Content are relative to it.
const std::string kContent = PELLOWICK_SOURCE_DIR "/content";
constexpr int kFirstStoneAgeScene = 4;  // a scan level with a disguised alien

// The models a body's parts are baked from (a rig piece names its joint after '@').
std::set<std::string> MeshesOf(const game::CharacterBody& body) {
    // A set, because several parts can be baked from one model: "models/alien_body@a" and
    // "models/alien_body@b" both give "models/alien_body". A name without '@' is kept whole, since
    // find then returns npos and substr takes everything. Parts that are null or have no renderer
    // are passed over.
    std::set<std::string> out;
    for (const auto& part : body.meshGOs)
        if (const engine::GameObject* o = part.Get())
            if (const auto* r = o->GetComponent<engine::MeshRenderer>())
                out.insert(r->meshName().substr(0, r->meshName().find('@')));
    return out;
}

// The insides of the disguised aliens of the current level, once it has started.
std::vector<const game::CharacterBody*> AlienInsides() {
    // Stays empty until a disguised alien has been given its inside, so the caller can poll it
    // once per frame. Inert scenes are passed over, and so are aliens already exposed.
    std::vector<const game::CharacterBody*> out;
    for (const auto& scene : engine::Runtime::Current().scenes()) {
        if (scene->inert()) continue;
        for (const auto& o : scene->objects()) {
            const auto* c = o->GetComponent<game::Character>();
            if (c && c->setInsideType == game::InsideType::Alien && !c->isExposedAlien && c->myInside)
                out.push_back(c->myInside.Get());
        }
    }
    return out;
}

// One saved state and the look it must lead to. The list in unlocked is written to the save as
// both unlocked and claimed, chosen is an index into the alien library, and what only labels
// failures.
struct SkinCase {
    const char* what;
    std::vector<bool> unlocked;
    int chosen;
    std::set<std::string> meshes;
};

// Carries the parameter and nothing else; the test builds its own runtime because the save has to
// be on disk before the platform is installed.
class ShippedAlienSkin : public testing::TestWithParam<SkinCase> {};

TEST_P(ShippedAlienSkin, TheSavedChoiceIsWhatTheScannerShowsInside) {
    const SkinCase& c = GetParam();
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime rt;
    game::SaveFile save;
    save.alienSkinsUnlocked = c.unlocked;
    save.alienSkinsClaimed = c.unlocked;
    // One entry per skin kind, aliens first; the other two kinds stay on their first skin.
    save.chosenSkins = std::vector<int32_t>{c.chosen, 0, 0};
    data.Write("Pellowick.sav", save.Encode());
    ASSERT_TRUE(app::InstallPlatform(rt, ""));
    engine::Content::SetRoot(kContent);
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    game::LevelManager* manager = game::GameControl::levelManager.Get();
    ASSERT_TRUE(manager);
    manager->levelFunnels.at(0).sceneNumbers = {kFirstStoneAgeScene};

    std::vector<const game::CharacterBody*> insides;
    // Both conditions can lag behind the scene load, so the loop polls for a current level and
    // then for filled insides, for at most 20 simulated seconds.
    for (double t = 0; t < 20.0 && insides.empty(); t += kStep) {
        rt.Step(kStep);
        if (game::GameControl::CurrentLevel()) insides = AlienInsides();
    }
    ASSERT_FALSE(insides.empty()) << c.what;
    // Every disguised alien must match, and as whole sets: one leftover part from another skin
    // fails the comparison.
    for (const game::CharacterBody* inside : insides) EXPECT_EQ(MeshesOf(*inside), c.meshes) << c.what;
}

// The second case saves two flags for a library of at least three skins, so a short list must
// still be honoured. The last one chooses index 2 while its flag is false, and expects index 0,
// not the unlocked purple skin at index 1.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedAlienSkin,
    testing::Values(
        SkinCase{"the first skin", {true}, 0, {"models/alien_body", "models/alien_head"}},
        SkinCase{"purple, from a save shorter than the library",
                 {true, true},
                 1,
                 {"models/alien_purple_body", "models/alien_purple_head"}},
        SkinCase{"robot", {true, false, true}, 2, {"models/alien_robot_body", "models/alien_robot_head"}},
        SkinCase{"robot chosen but locked: the first skin",
                 {true, true, false},
                 2,
                 {"models/alien_body", "models/alien_head"}}));

// The main scene of the shipped game, loaded from a fresh data folder.
class ShippedMainScene : public testing::Test {
  protected:
    // No save is written into the temporary folder, so these tests start from the game's defaults.
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(app::InstallPlatform(rt, ""));
        engine::Content::SetRoot(kContent);
        ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    }
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime rt;
};

// Every alien skin is offered after some level, and each looks different from the others.
TEST_F(ShippedMainScene, EveryAlienSkinIsOfferedAndHasModelsOfItsOwn) {
    game::SkinManager* skins = game::GameControl::skinManager.Get();
    game::LevelManager* manager = game::GameControl::levelManager.Get();
    ASSERT_TRUE(skins && manager);
    const std::vector<game::Skin>& aliens = skins->skinLibrarys.at(0).skins;
    ASSERT_GE(aliens.size(), 3u);

    // A set of sets: two skins baked from the same models collapse into one entry, so the size
    // equals the number of skins only if every look is different. The pictures are compared in the
    // same way.
    std::set<std::set<std::string>> looks;
    std::set<std::string> pictures;
    for (size_t i = 0; i < aliens.size(); ++i) {
        const engine::GameObject* prefab = aliens[i].skinPrefab.Get();
        ASSERT_TRUE(prefab) << "alien skin " << i;
        const auto* body = prefab->GetComponent<game::CharacterBody>();
        ASSERT_TRUE(body) << "alien skin " << i;
        looks.insert(MeshesOf(*body));
        pictures.insert(aliens[i].unlockedImage);
        if (i == 0) continue;  // the first skin is everyone's from the start
        EXPECT_TRUE(aliens[i].unlockPrefab) << "alien skin " << i << " has nothing for the reward stand";
        bool offered = false;
        // An offer names the skin kind in y and the index within that kind's library in z, so {y
        // 0, z 2} offers the third alien skin. Only the first funnel is searched.
        for (const game::OfferSkinLevel& offer : manager->levelFunnels.at(0).offerSkinLevels)
            offered = offered || (offer.y == 0 && offer.z == static_cast<int>(i));
        EXPECT_TRUE(offered) << "alien skin " << i << " is never offered";
    }
    EXPECT_EQ(looks.size(), aliens.size());
    EXPECT_EQ(pictures.size(), aliens.size());
}

// The stand's gun shoots at a dummy that belongs to no section, never loses a zap and waits,
// switched off, in the gun's demonstration set until the gun's tab or offer shows it.
void ExpectGunTargetDummy(const engine::Scene& scene) {
    for (const auto& o : scene.objects()) {
        const auto* display = o->GetComponent<game::DisplayReward>();
        if (!display) continue;
        const game::Character* dummy = display->demoGunTargetDummy_Menu.Get();
        ASSERT_TRUE(dummy) << "the gun has nothing to shoot at";
        EXPECT_EQ(display->demoGunTargetDummy_Victory.Get(), dummy);
        EXPECT_TRUE(dummy->alwaysInvulnerable);
        EXPECT_LT(dummy->characterSection, 0) << "counted with the level's people";
        EXPECT_TRUE(dummy->myOutside);
        const engine::GameObject* mark = display->demoGunTargetDummyResetGO_Menu.Get();
        ASSERT_TRUE(mark);
        // A pose stored in local terms carries over from the mark to the dummy only while both
        // hang under the same parent.
        EXPECT_EQ(mark->transform().parent(), dummy->transform().parent()) << "the reset pose is local";
        const size_t gun = static_cast<size_t>(game::SkinType::Gun);
        // There is one dummy for both occasions, so it has to sit below the gun's entry in the
        // menu's set and in the victory's set alike. The sets are indexed by skin kind, hence the
        // size check before the lookup.
        for (const auto* set : {&display->demoObjects_Menu, &display->demoObjects_Victory}) {
            ASSERT_GT(set->size(), gun);
            const engine::GameObject* demo = (*set)[gun].Get();
            ASSERT_TRUE(demo);
            EXPECT_FALSE(demo->activeSelf()) << "the dummy stands about during play";
            EXPECT_TRUE(dummy->transform().IsChildOf(demo->transform()));
        }
    }
}

// Every level, action levels too (for the skin menu), has one reward stand, out of the player's
// sight; only the stand's own camera, switched on by an offer or the menu, brings it into the
// picture.
TEST(ShippedAlienSkins, EveryLevelsRewardStandIsInItsOverlayCamerasView) {
    // No platform is installed and no frame is stepped, so what is judged is the state in which
    // the scenes load.
    testing_support::LogCapture log;
    engine::Runtime rt;
    engine::Content::SetRoot(kContent);
    std::vector<std::string> files = {"scenes/level_flow.json", "scenes/level_scan.json",
                                      "scenes/level_action.json"};
    // Listing the folder means that a campaign level added later is covered without touching this
    // test.
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/scenes/campaign"))
        files.push_back("scenes/campaign/" + entry.path().filename().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        engine::Scene* scene = engine::Content::LoadScene(file);
        ASSERT_TRUE(scene);
        // Counted because the checks in the loop would pass unnoticed in a level without any
        // stand.
        int stands = 0;
        for (const auto& o : scene->objects()) {
            const auto* display = o->GetComponent<game::DisplayReward>();
            if (!display) continue;
            ++stands;
            const engine::GameObject* overlay = display->overlayCamera.Get();
            const engine::GameObject* stand = display->victorySkinStand.Get();
            ASSERT_TRUE(overlay && stand);
            EXPECT_FALSE(overlay->activeSelf()) << "on before any offer";
            for (const engine::GameObject* backdrop :
                 {display->victoryGlow.Get(), display->victoryGlowRays.Get(), display->menuGlow.Get(),
                  display->menuGlowRays.Get()}) {
                ASSERT_TRUE(backdrop) << "a claimed skin lights up no glow or rays";
                EXPECT_FALSE(backdrop->activeSelf()) << backdrop->name() << " shows before any claim";
            }
            const auto* camera = overlay->GetComponent<engine::Camera>();
            ASSERT_TRUE(camera);
            // The stand's own position must land in the middle part of the picture: at 540 by 1170
            // that is 162 to 378 across and 351 to 936 up.
            const engine::Vector3 at = camera->WorldToScreenPoint(stand->transform().position());
            EXPECT_GT(at.z, 0.0f);
            EXPECT_GT(at.x, 0.3f * camera->pixelWidth());
            EXPECT_LT(at.x, 0.7f * camera->pixelWidth());
            EXPECT_GT(at.y, 0.3f * camera->pixelHeight()) << "under the offer's buttons";
            EXPECT_LT(at.y, 0.8f * camera->pixelHeight()) << "under the victory banner";
        }
        EXPECT_EQ(stands, 1) << "the skin menu shows its skins on the level's one stand";
        ExpectGunTargetDummy(*scene);
        // Comes last, since the stand and dummy pointers belong to this scene; unloading here
        // keeps the levels from piling up in the one runtime.
        rt.UnloadScene(scene);
    }
}

// Every skin has a picture of its own and a slot in the skin menu, and, shown on a shipped level's
// stand in the skin menu and at a victory, stands with the behaviour of its kind inside the stand
// camera's view; aliens and guns turn.
TEST_F(ShippedMainScene, EverySkinShowsOnTheStandsInTheirCamerasView) {
    rt.Step(kStep);
    game::SkinManager* skins = game::GameControl::skinManager.Get();
    ASSERT_TRUE(skins);
    engine::Scene* level = engine::Content::LoadScene("scenes/campaign/2-egypt_1.json");
    ASSERT_TRUE(level);
    game::DisplayReward* display = nullptr;
    for (const auto& o : level->objects()) {
        if (!display) display = o->GetComponent<game::DisplayReward>();
    }
    ASSERT_TRUE(display && display->overlayCamera);
    engine::Screen::SetSize(540, 1170);  // the phone's portrait layout the panels are laid out for
    const auto* camera = display->overlayCamera->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera);

    for (const game::SkinLibrary& library : skins->skinLibrarys) {
        std::set<std::string> pictures;
        // Pictures only have to differ within a kind, so the set starts afresh for each library.
        for (const game::Skin& skin : library.skins) pictures.insert(skin.unlockedImage);
        EXPECT_EQ(pictures.size(), library.skins.size()) << "two skins of a kind share a picture";
        ASSERT_TRUE(game::UIControl::inst);
        EXPECT_GE(game::UIControl::inst->skinMenuImages.size(), library.skins.size())
            << "the skin menu has no slot for some skins";
        for (size_t i = 0; i < library.skins.size(); ++i)
            for (const bool victory : {false, true}) {
                SCOPED_TRACE(testing::Message() << "skin kind " << static_cast<int>(library.skinType)
                                                << ", skin " << i << (victory ? ", victory" : ", menu"));
                // ShowReward gets a pointer into the library itself, which this test leaves
                // unchanged while the reward is up. A result of zero or less counts as nothing
                // shown.
                ASSERT_GT(display->ShowReward(victory, &library.skins[i], library.skinType), 0.0f);
                engine::GameObject* model = display->displayedReward.Get();
                ASSERT_TRUE(model);
                const game::Reward* reward = display->rewardScript.Get();
                // The script's class shows that the stand picked the behaviour for this kind; a
                // null script fails too, as its cast gives null.
                switch (library.skinType) {
                    case game::SkinType::Alien:
                        EXPECT_TRUE(dynamic_cast<const game::RewardAlien*>(reward));
                        break;
                    case game::SkinType::Gun:
                        EXPECT_TRUE(dynamic_cast<const game::RewardGun*>(reward));
                        break;
                    case game::SkinType::Scanner:
                        EXPECT_TRUE(dynamic_cast<const game::RewardScanner*>(reward));
                        break;
                }
                for (int f = 0; f < 30; ++f) rt.Step(kStep);  // grown in
                // Taken after half a second of frames and compared half a second later, so the
                // growing in is over before the turning is measured.
                const engine::Quaternion early = model->transform().rotation();
                for (int f = 0; f < 30; ++f) rt.Step(kStep);
                if (library.skinType != game::SkinType::Scanner) {
                    // The dot product of two unit quaternions is the cosine of half the angle
                    // between them, so 0.9999 asks for a turn of more than about 1.6 degrees. The
                    // absolute value is needed because q and -q are the same rotation. Scanners
                    // are exempt.
                    EXPECT_LT(std::abs(glm::dot(early, model->transform().rotation())), 0.9999f)
                        << "not turning";
                }

                // Guards the checks below: a model without renderers would otherwise pass without
                // a single corner being looked at.
                int drawn = 0;
                std::vector<engine::MeshRenderer*> renderers;
                model->GetComponentsInChildren(renderers);
                for (const engine::MeshRenderer* r : renderers) {
                    const engine::Bounds b = r->bounds();
                    // Bounds are projected rather than the model's origin, so a skin that is
                    // placed well but too large for the gap between buttons and banner still
                    // fails.
                    for (const engine::Vector3& corner : {b.min(), b.max()}) {
                        const engine::Vector3 at = camera->WorldToScreenPoint(corner);
                        EXPECT_GT(at.z, camera->nearClipPlane);
                        EXPECT_GT(at.x, 0.0f);
                        EXPECT_LT(at.x, camera->pixelWidth());
                        EXPECT_GT(at.y, 0.38f * camera->pixelHeight()) << "under the offer's buttons";
                        EXPECT_LT(at.y, 0.82f * camera->pixelHeight()) << "under the victory banner";
                    }
                    ++drawn;
                }
                EXPECT_GT(drawn, 0);
                display->HideReward(victory);
                // Waits up to 30 frames for the stand to let go of this model, so that the next
                // skin or occasion does not start with the old one still displayed.
                for (int f = 0; f < 30 && display->displayedReward.Get() == model; ++f) rt.Step(kStep);
            }
    }
    EXPECT_FALSE(log.HasWarning("no skin found"));
}

// The tools hang just under the player's eyes: a shadow of theirs on the ground reads as a smear at
// the bottom of the screen, so neither the level's own tools nor any skin's cast one.
TEST_F(ShippedMainScene, NoToolCastsAShadow) {
    game::SkinManager* skins = game::GameControl::skinManager.Get();
    ASSERT_TRUE(skins);
    // Gathers two sources for one check: the prefabs of every gun and scanner skin, and the
    // objects named "Tools" in three levels. A null prefab is kept in the list and fails in the
    // loop below.
    std::vector<const engine::GameObject*> tools;
    for (const game::SkinLibrary& library : skins->skinLibrarys)
        if (library.skinType != game::SkinType::Alien)
            for (const game::Skin& skin : library.skins) tools.push_back(skin.skinPrefab.Get());
    for (const char* file :
         {"scenes/level_scan.json", "scenes/level_action.json", "scenes/campaign/5-wildwest_5.json"}) {
        // These scenes are not unloaded here, because the list keeps pointers to objects inside
        // them until the end of the test.
        engine::Scene* scene = engine::Content::LoadScene(file);
        ASSERT_TRUE(scene) << file;
        for (const auto& o : scene->objects())
            if (o->name() == "Tools") tools.push_back(o.get());
    }
    // A floor on the number collected, so that a renamed object or an empty library cannot turn
    // the loop below into a check of almost nothing.
    ASSERT_GT(tools.size(), 10u);
    for (const engine::GameObject* tool : tools) {
        ASSERT_TRUE(tool);
        std::vector<engine::MeshRenderer*> renderers;
        tool->GetComponentsInChildren(renderers, true);
        // A tool without any renderer would satisfy the shadow check trivially, so it counts as a
        // failure.
        EXPECT_FALSE(renderers.empty()) << tool->name();
        for (const engine::MeshRenderer* r : renderers)
            EXPECT_FALSE(r->castShadows) << tool->name() << ": " << r->gameObject().name();
    }
}

}  // namespace
