// The shipped game: the main scene and the campaign's levels, loaded from content/ and driven
// through taps on the buttons' screen positions, or played by the autoplay player.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/PanelRects.h"
#include "app/PlatformSetup.h"
#include "engine/animation/Animator.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Abductee.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SkinManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"
#include "game/ui/KingCounter.h"
#include "game/ui/MapControl.h"
#include "game/ui/MapTileControl.h"
#include "game/ui/TimeZone.h"
#include "game/ui/TutorialHelper.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
const std::string kContent = PELLOWICK_SOURCE_DIR "/content";
constexpr int kEveryLevel = 1000;  // past the end of any funnel

engine::GameObject* Named(const engine::Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// The shipped main scene over the funnel's first level. `highestLevel` goes into the save the game
// starts from: at the funnel's length or past it every level has been attempted and the time-zone
// button shows.
struct ShippedGame {
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime rt;
    engine::Scene* main = nullptr;
    game::UIControl* ui = nullptr;

    // sceneNumber: the level to play instead of the funnel's, or -1 for the funnel as shipped.
    explicit ShippedGame(int highestLevel, int sceneNumber = -1) {
        game::SaveFile save;
        save.highestLevel = highestLevel;
        data.Write("Pellowick.sav", save.Encode());
        EXPECT_TRUE(app::InstallPlatform(rt, ""));
        engine::Content::SetRoot(kContent);
        engine::ModelLibrary::Install();  // as the game does: models are drawn and measured
        main = engine::SceneManager::LoadScene(1);
        ui = game::UIControl::inst.Get();
        game::LevelManager* manager = game::GameControl::levelManager.Get();
        if (manager && sceneNumber >= 0) manager->levelFunnels.at(0).sceneNumbers = {sceneNumber};
    }

    // The autoplay player's frames until `done` holds; false after `seconds` without it, or as
    // soon as the level being watched is left (the objects a test holds go with it).
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (watched && game::GameControl::CurrentLevel() != watched.Get()) return false;
            if (done()) return true;
            player.BeforeFrame();
            Step();
        }
        return done();
    }
    app::Autoplay player;
    engine::Ref<game::LevelControl> watched;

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

    // The second shipped gun skin, offered after a win and declined: unlocked, not yet claimed.
    game::SkinManager* skins = game::GameControl::skinManager.Get();
    ASSERT_TRUE(skins);
    std::vector<game::Skin>& guns = skins->skinLibrarys[1].skins;
    ASSERT_GE(guns.size(), 3u);
    EXPECT_FALSE(guns[1].unlocked);
    guns[1].unlockedImage = "skins/gun_1";
    guns[1].lockedImage = "skins/gun_1_silhouette";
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
    EXPECT_EQ(saved->gunSkinsClaimed, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(saved->chosenSkins->at(1), 1);

    // The selected slot pressed again does nothing.
    ASSERT_TRUE(g.Tap("Skin Slot 2"));
    EXPECT_FALSE(g.ui->UIManagerBusy());

    // Choosing the first, claimed skin again makes it the chosen one without a claim.
    ASSERT_TRUE(g.Tap("Skin Slot 1"));
    ASSERT_TRUE(g.StepUntil([&] { return !g.ui->UIManagerBusy(); }, 3.0));
    EXPECT_EQ(skins->chosenSkins[1], 0);
    EXPECT_TRUE(g.Shown("Slot Frame 1"));
    EXPECT_FALSE(g.Shown("Claim Button"));

    // The back key presses the menu's back button, and leaves the app again once the menu is gone.
    g.StepFor(0.3);
    EXPECT_FALSE(engine::Input::backButtonLeavesApp);
    engine::Input::InjectBack();
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_TRUE(engine::Input::backButtonLeavesApp);
    EXPECT_FALSE(engine::Input::quitRequested());
    EXPECT_FALSE(g.Shown("Skin Menu"));
    EXPECT_FALSE(g.Shown("Time Zone Button"));
    EXPECT_EQ(Named(*g.main, "Chosen Gun Skin")->GetComponent<engine::Image>()->sprite,
              guns[0].unlockedImage);
    EXPECT_FALSE(g.Shown("New Gun Skin"));  // nothing left to claim
    EXPECT_FALSE(g.ui->UIManagerBusy());
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

TEST(ShippedMenus, TimeZonePanelOpensClosesAndGoesToTheChosenZone) {
    ShippedGame g(kEveryLevel);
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

    // Leaving the skin menu brings the time-zone button back, every level having been attempted.
    ASSERT_TRUE(g.Tap("Scanner Skin Button"));
    ASSERT_TRUE(g.StepUntil([&] { return g.Shown("Skin Menu") && !g.ui->UIManagerBusy(); }, 5.0));
    EXPECT_FALSE(g.Shown("Time Zone Button"));
    EXPECT_EQ(g.ui->skinMenuType, game::SkinType::Scanner);
    ASSERT_TRUE(g.Tap("Skin Menu Back Button"));
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_TRUE(g.Shown("Time Zone Button"));

    // Open again and go: the cover comes up and the chosen zone's level loads behind it.
    ASSERT_TRUE(g.Tap("Time Zone Button"));
    ASSERT_TRUE(
        g.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
    // Held by reference: the next level's controller may be built at the old one's address.
    const engine::Ref<game::LevelControl> before = game::GameControl::CurrentLevel();
    ASSERT_TRUE(g.Tap("Go To Button"));
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::StopControls);
    ASSERT_TRUE(g.StepUntil([&] { return g.Shown("Foreground Panel"); }, 3.0));
    ASSERT_TRUE(g.StepUntil(
        [&] {
            return game::GameControl::CurrentLevel() && game::GameControl::CurrentLevel() != before.Get();
        },
        20.0));
    ASSERT_TRUE(g.StartPanelUp());
    EXPECT_FALSE(g.Shown("Time Zone Panel"));
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

// The map's King stands on a tile only when a zone ends; before that he must not hang in the
// level's view.
TEST(ShippedMenus, TheMapsKingShowsOnlyWithTheEndOfAZone) {
    ShippedGame g(kEveryLevel);
    ASSERT_TRUE(g.StartPanelUp());
    auto kingShown = [&] {
        for (const auto& scene : g.rt.scenes())
            for (const auto& o : scene->objects())
                if (o->name() == "King Counter" && o->activeInHierarchy()) return true;
        return false;
    };
    EXPECT_FALSE(kingShown()) << "over the start panel";
    ASSERT_TRUE(g.Tap("Time Zone Button"));
    ASSERT_TRUE(
        g.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
    g.StepFor(1.0);
    EXPECT_FALSE(kingShown()) << "on the time-zone map chosen from the menu";
}

// The gun and the scanner wait at scale zero until the first ride brings them in, so nothing of
// them hangs in front of the time-zone map opened from the start panel.
TEST(ShippedMenus, NoToolShowsOverTheMapOpenedFromTheStartPanel) {
    // The scan level's rig (every compiled level rides with it) and the action level's.
    for (const int scene : {2, 3}) {
        SCOPED_TRACE(scene);
        ShippedGame g(kEveryLevel, scene);
        ASSERT_TRUE(g.StartPanelUp());
        ASSERT_TRUE(g.Tap("Time Zone Button"));
        ASSERT_TRUE(g.StepUntil(
            [] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
        const game::LevelControl* level = game::GameControl::CurrentLevel();
        ASSERT_TRUE(level);
        const engine::Component* gun = level->levelGun.Get();
        const engine::Component* scanner = level->levelScanner.Get();
        ASSERT_TRUE(gun && scanner);
        for (const engine::Component* tool : {gun, scanner})
            EXPECT_EQ(tool->transform().lossyScale(), engine::Vector3(0.0f)) << tool->gameObject().name();
    }
}

// Every level lights the sides turned from the sun: its daylight ambient is set when a section
// starts, so the start panel already shows it, and the engine's dark default never does.
TEST(ShippedLevels, EveryLevelSetsItsDaylightAmbient) {
    // The scan level (every compiled level rides with its rig), the action level and a compiled one.
    for (const int scene : {2, 3, 9}) {
        SCOPED_TRACE(scene);
        engine::RenderSettings::current() = {};
        ShippedGame g(0, scene);
        ASSERT_TRUE(g.StartPanelUp());
        const engine::RenderSettings& rs = engine::RenderSettings::current();
        for (const engine::Color& c : {rs.ambientSkyColor, rs.ambientEquatorColor, rs.ambientGroundColor})
            EXPECT_GT(c.r + c.g + c.b, 1.0f) << "an ambient bright enough to model the shade";
    }
}

engine::Scene* LevelScene(int loadIndex) {
    engine::Scene* s = engine::SceneManager::GetSceneByBuildIndex(loadIndex);
    return s && s->isLoaded() ? s : nullptr;
}

TEST(ShippedLevels, TheActionLevelsCaptiveIsFreedAndTheRescueCounterCountsIt) {
    ShippedGame g(0, 3);
    ASSERT_TRUE(g.ui);
    ASSERT_TRUE(g.StepUntil([] { return LevelScene(4) && game::GameControl::CurrentLevel(); }, 10.0));
    engine::Scene& level = *LevelScene(4);
    g.watched = game::GameControl::CurrentLevel();
    auto* captive = Named(level, "Captive")->GetComponent<game::Abductee>();
    auto* cow = Named(level, "Cow")->GetComponent<engine::Animator>();
    auto* label = Named(*g.main, "Rescue Number")->GetComponent<engine::Text>();
    EXPECT_TRUE(cow->GetBool("isEating"));

    // The counter comes up with the level, at 0.
    ASSERT_TRUE(g.PlayUntil([&] { return g.Shown("Rescue Counter"); }, 10.0));
    EXPECT_EQ(label->text, "0");
    EXPECT_FALSE(captive->rescued);

    // The yard cleared, the ride on frees the captive and the UFO climbs away; the cow bolts.
    ASSERT_TRUE(g.PlayUntil([&] { return game::GameControl::CurrentLevel()->currentSection() == 1; }, 60.0));
    EXPECT_FALSE(captive->rescued);
    const float ufoHeight = Named(level, "UFO")->transform().position().y;
    ASSERT_TRUE(g.PlayUntil([&] { return game::GameControl::CurrentLevel()->rescueCounter == 1; }, 5.0));
    EXPECT_TRUE(captive->rescued);
    EXPECT_TRUE(cow->GetBool("isRunning"));
    EXPECT_FALSE(cow->GetBool("isEating"));
    ASSERT_TRUE(g.PlayUntil([&] { return label->text == "1"; }, 2.0));
    EXPECT_GT(Named(level, "UFO")->transform().position().y, ufoHeight);
    // Landed, it dances with its hands up.
    ASSERT_TRUE(g.PlayUntil(
        [&] {
            return captive->body->anim->GetInteger("AnimInt") ==
                   static_cast<int>(game::CharacterAnim::DanceHandsUp);
        },
        5.0));
    EXPECT_EQ(captive->transform().position(), glm::vec3(2.5f, 0.0f, 17.0f));
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

TEST(ShippedLevels, TheScanLevelTeachesScanningThenZappingOnTheStranger) {
    ShippedGame g(0, 2);
    ASSERT_TRUE(g.ui);
    ASSERT_TRUE(g.StepUntil([] { return LevelScene(3) && game::GameControl::CurrentLevel(); }, 10.0));
    engine::Scene& level = *LevelScene(3);
    g.watched = game::GameControl::CurrentLevel();
    auto* tutorial = Named(level, "Scan Tutorial")->GetComponent<game::TutorialHelper>();
    engine::Outline* outline = tutorial->outlines.at(1).Get();
    const auto* stranger = Named(level, "Stranger")->GetComponent<game::Character>();
    EXPECT_EQ(Named(*g.main, "Zap Hint Text")->GetComponent<engine::Text>()->text, "Tap to Zap Aliens");

    // Scanning: the find hint is up and the stranger outlined until the scanner finds the marker.
    ASSERT_NE(outline, nullptr);
    bool findHintShown = false;
    ASSERT_TRUE(g.PlayUntil(
        [&] {
            findHintShown |= g.Shown("Find Aliens Hint") && outline->enabled();
            return tutorial->tutorialObjectScanned;
        },
        20.0));
    EXPECT_TRUE(findHintShown);
    EXPECT_EQ(game::GameControl::CurrentLevel()->currentSection(), 0);

    // Found with the scanner, then the gun out: the zap hint, until the stranger is zapped.
    bool zapHintShown = false;
    ASSERT_TRUE(g.PlayUntil(
        [&] {
            zapHintShown |= g.Shown("Zap Hint");
            return stranger->GetCurrentStatus() != game::CharacterStatus::Default;
        },
        10.0));
    EXPECT_TRUE(zapHintShown);
    g.PlayUntil([] { return false; }, 0.5);
    EXPECT_FALSE(g.Shown("Zap Hint"));
    EXPECT_FALSE(g.Shown("Find Aliens Hint"));
    EXPECT_EQ(g.Problems(), std::vector<std::string>{});
}

// The time-zone map as the level camera draws it on the layout's own phone screen (540 x 1170).
struct MapView {
    game::MapControl* map = nullptr;
    const engine::Camera* camera = nullptr;
    const engine::GameObject* interface = nullptr;

    static MapView Of(const ShippedGame& g) {
        MapView v;
        const game::LevelControl* level = game::GameControl::CurrentLevel();
        v.map = level ? level->mapControl.Get() : nullptr;
        const game::CameraControl* rig = level ? level->levelCamera.Get() : nullptr;
        v.camera = rig ? rig->gameObject().GetComponentInChildren<engine::Camera>() : nullptr;
        v.interface = Named(*g.main, "Interface");
        return v;
    }

    static bool Drawn(const engine::MeshRenderer& r) {
        const engine::Vector3 s = r.transform().lossyScale();
        return r.enabled() && r.gameObject().activeInHierarchy() && r.mesh() && s.x > 1e-4f && s.y > 1e-4f &&
               s.z > 1e-4f;
    }

    // Where every drawn mesh of the map lands, in pixels from the bottom left.
    engine::Rect OnScreen() const {
        std::vector<engine::MeshRenderer*> meshes;
        map->gameObject().GetComponentsInChildren<engine::MeshRenderer>(meshes);
        engine::Vector2 lo(1e9f), hi(-1e9f);
        for (const engine::MeshRenderer* r : meshes) {
            if (!Drawn(*r)) continue;
            const glm::mat4 world = r->transform().localToWorldMatrix();
            for (const engine::Vector3& v : r->mesh()->vertices) {
                const engine::Vector3 p =
                    camera->WorldToScreenPoint(engine::Vector3(world * glm::vec4(v, 1.0f)));
                lo = glm::min(lo, engine::Vector2(p));
                hi = glm::max(hi, engine::Vector2(p));
            }
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // An interface element at its rest size, in pixels from the bottom left.
    engine::Rect Element(const ShippedGame& g, std::string_view name) const {
        const engine::GameObject* o = Named(*g.main, name);
        if (!o || !interface) return {};
        const engine::Rect r = panel_test::LayOut(*o).rect, screen = panel_test::LayOut(*interface).rect;
        const float k = static_cast<float>(engine::Screen::height()) / screen.height;
        return {(r.x - screen.x) * k, (r.y - screen.y) * k, r.width * k, r.height * k};
    }

    // Whether a tile or the drum lies between the camera and the point.
    bool Hidden(const engine::Vector3& at) const {
        std::vector<const engine::MeshRenderer*> walls;
        for (const auto& z : map->timeZones)
            if (const game::MapTileControl* tile = z ? z->mapTileControl.Get() : nullptr)
                for (const auto& r : tile->meshRends)
                    if (r) walls.push_back(r.Get());
        std::vector<engine::MeshRenderer*> drum;
        if (const engine::GameObject* wheel = map->wheelOfTime.Get())
            wheel->GetComponentsInChildren<engine::MeshRenderer>(drum);
        walls.insert(walls.end(), drum.begin(), drum.end());
        const engine::Vector3 eye = camera->transform().position();
        const engine::Vector3 dir = at - eye;
        for (const engine::MeshRenderer* r : walls) {
            if (!Drawn(*r)) continue;
            const glm::mat4 world = r->transform().localToWorldMatrix();
            const engine::Mesh& m = *r->mesh();
            auto point = [&](uint32_t i) { return engine::Vector3(world * glm::vec4(m.vertices[i], 1.0f)); };
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const engine::Vector3 a = point(m.indices[i]), e1 = point(m.indices[i + 1]) - a,
                                      e2 = point(m.indices[i + 2]) - a;
                // Where the segment from the eye to the point crosses the triangle, if it does.
                const engine::Vector3 p = glm::cross(dir, e2);
                const float det = glm::dot(e1, p);
                if (std::fabs(det) < 1e-9f) continue;
                const engine::Vector3 s = eye - a;
                const float u = glm::dot(s, p) / det;
                const engine::Vector3 q = glm::cross(s, e1);
                const float v = glm::dot(dir, q) / det, t = glm::dot(e2, q) / det;
                if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < 0.999f) return true;
            }
        }
        return false;
    }

    // Whether some letter of a 3D text is covered: its middle, or a point near its top or bottom.
    bool Covered(const engine::Text& text) const {
        for (const engine::CharacterInfo& c : text.characters()) {
            if (!c.isVisible) continue;
            const float x = (c.bottomLeft.x + c.topRight.x) * 0.5f;
            for (const float share : {0.2f, 0.5f, 0.85f}) {
                const float y = c.bottomLeft.y + (c.topRight.y - c.bottomLeft.y) * share;
                if (Hidden(text.transform().TransformPoint({x, y, 0.0f}))) return true;
            }
        }
        return false;
    }

    // The title, the crystal picture and the crystal count of every zone whose title shows.
    std::vector<std::string> HiddenLabels() const {
        std::vector<std::string> hidden;
        for (const auto& z : map->timeZones) {
            const engine::GameObject* title = z ? z->title.Get() : nullptr;
            if (!title || !title->activeInHierarchy() || title->transform().lossyScale().x < 0.25f) continue;
            if (const engine::Text* text = title->GetComponentInChildren<engine::Text>();
                !text || Covered(*text))
                hidden.push_back(z->tileName + " title");
            if (const engine::GameObject* gem = z->gemSpriteImage.Get();
                gem && Hidden(gem->transform().position()))
                hidden.push_back(z->tileName + " crystal picture");
            if (const engine::Text* count = z->gemCountText.Get(); count && Covered(*count))
                hidden.push_back(z->tileName + " crystal count");
        }
        return hidden;
    }

    std::vector<std::string> ShadowCasters() const {
        std::vector<engine::Renderer*> renderers;
        map->gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
        std::vector<std::string> casting;
        for (const engine::Renderer* r : renderers)
            if (r->castShadows) casting.push_back(r->gameObject().name());
        return casting;
    }
};

std::string Describe(const engine::Rect& r) {
    return fmt::format("{:.0f}..{:.0f} across, {:.0f}..{:.0f} up", r.x, r.x + r.width, r.y, r.y + r.height);
}

// Spun to each zone, the map chosen from the start panel stays between the panel's title and its
// go-to button, casts no shadow on the level, and no tile hides the front zone's title or
// crystals (the zone above once covered them).
TEST(ShippedMap, TheChoosingMapFitsUnderItsTitleWithEveryTitleInFront) {
    ShippedGame g(kEveryLevel);
    ASSERT_TRUE(g.StartPanelUp());
    ASSERT_TRUE(g.Tap("Time Zone Button"));
    ASSERT_TRUE(
        g.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::ChoosingLevel; }, 5.0));
    g.StepFor(1.0);
    MapView view = MapView::Of(g);
    ASSERT_TRUE(view.map && view.camera);
    EXPECT_EQ(view.ShadowCasters(), std::vector<std::string>{});
    const engine::Rect title = view.Element(g, "Time Zone Title"), button = view.Element(g, "Go To Button");
    for (size_t zone = 0; zone < view.map->timeZones.size(); ++zone) {
        SCOPED_TRACE(zone);
        view.map->LevelSelect(static_cast<float>(zone));
        const engine::Rect shown = view.OnScreen();
        ASSERT_GT(shown.height, 0.0f) << "nothing of the map is drawn";
        EXPECT_GT(shown.x, 0.0f) << Describe(shown);
        EXPECT_LT(shown.x + shown.width, static_cast<float>(engine::Screen::width())) << Describe(shown);
        EXPECT_LT(shown.y + shown.height, title.y) << Describe(shown) << " reaches the title";
        EXPECT_GT(shown.y, button.y + button.height) << Describe(shown) << " reaches the button";
        EXPECT_EQ(view.HiddenLabels(), std::vector<std::string>{});
    }
}

// Through each zone's last level's presentation (the tile liberated, the King's flight, the
// wheel's turn, the landing), the map stays between the rescued count and the tap prompt, whichever
// way that level leaves its camera, and the zone in front shows its title and crystals at both ends.
TEST(ShippedMap, TheEndOfZoneMapFitsBetweenTheRescuedCountAndThePrompt) {
    // Alone in the funnel, each plays as the end of zone 0: the stone age's, whose camera looks
    // ahead, and the age of pirates', whose camera still looks down at the contained King.
    for (const int scene : {3, 25}) {
        SCOPED_TRACE(scene);
        ShippedGame g(0, scene);
        ASSERT_TRUE(g.ui);
        const auto kingOnMap = [] {
            const game::LevelControl* level = game::GameControl::CurrentLevel();
            const game::MapControl* map = level ? level->mapControl.Get() : nullptr;
            const game::KingCounter* king = map ? map->alienKingCounter.Get() : nullptr;
            return king && king->gameObject().activeInHierarchy();
        };
        ASSERT_TRUE(g.PlayUntil(kingOnMap, 200.0)) << "the level is won and its map shown\n"
                                                   << testing::PrintToString(g.Problems());
        MapView view = MapView::Of(g);
        ASSERT_TRUE(view.map && view.camera);
        EXPECT_EQ(view.ShadowCasters(), std::vector<std::string>{});
        const engine::Rect rescued = view.Element(g, "Win Rescued"),
                           prompt = view.Element(g, "Next Level Prompt");
        const game::KingCounter* king = view.map->alienKingCounter.Get();
        float top = 0.0f, bottom = 1e9f;
        bool landed = false;
        for (double t = 0; t < 14.0 && !landed; t += 0.25) {
            g.StepFor(0.25);  // no taps: the presentation plays out
            const engine::Rect shown = view.OnScreen();
            ASSERT_GT(shown.height, 0.0f) << "nothing of the map is drawn";
            top = std::max(top, shown.y + shown.height);
            bottom = std::min(bottom, shown.y);
            if (t < 2.0) {
                EXPECT_EQ(view.HiddenLabels(), std::vector<std::string>{}) << "at " << t << " s";
            }
            landed = king && king->ranting;
        }
        EXPECT_LT(top, rescued.y) << "the map's top reaches the rescued count";
        EXPECT_GT(bottom, prompt.y + prompt.height) << "the map's bottom reaches the prompt";
        ASSERT_TRUE(landed) << "the King lands on the next zone and rants";
        EXPECT_EQ(view.HiddenLabels(), std::vector<std::string>{});
    }
}

}  // namespace

TEST(ShippedAutoplay, NamesEachMomentOnceWithItsPanelFullyShown) {
    struct Case {
        bool zapAHuman;
        std::vector<std::string> moments;
    };
    const Case cases[] = {
        {false, {"start panel", "scanner over a person", "a zap", "victory panel"}},
        {true, {"start panel", "scanner over a person", "a wrong zap", "lose panel"}},
    };
    for (const Case& c : cases) {
        ShippedGame g(0);
        ASSERT_TRUE(g.ui);
        g.player = app::Autoplay(false, c.zapAHuman);
        std::vector<std::string> named;
        // A picture is taken of the frame that follows: its panel must already be fully open.
        const auto settled = [](const engine::Ref<game::UITransition>& panel) {
            return panel && panel->gameObject().activeInHierarchy() && !panel->inProgress;
        };
        g.player.SetMomentSink([&](std::string_view moment) {
            named.emplace_back(moment);
            const engine::Ref<game::UITransition>* panel = moment == "start panel" ? &g.ui->levelStartUI
                                                           : moment == "victory panel"
                                                               ? &g.ui->winRewardUI_NextLevel
                                                           : moment == "lose panel" ? &g.ui->loseUI
                                                                                    : nullptr;
            EXPECT_TRUE(!panel || settled(*panel)) << moment;
        });
        EXPECT_TRUE(g.PlayUntil([&] { return g.player.levelsStarted() > 1; }, 180.0))
            << "the next level, or the same one again, starts";
        EXPECT_EQ(named, c.moments) << (c.zapAHuman ? "zapping a human" : "playing well");
    }
}
