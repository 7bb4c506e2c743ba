#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CampaignWorld.h"
#include "game/level/AudioManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/Gun.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/RewardGun.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIProgressIndicator.h"
#include "game/ui/UITransition.h"

using game::GameControl;
using game::GameMode;
using game::StopAfterSection;
using game::UIControl;
using game::UITransition;
using game_test::CampaignWorld;

namespace {

class RecordingAnalytics : public engine::Analytics {
  public:
    std::vector<std::string> events;  // "complete 9", "fail 1", or a custom event's name
    void CustomEvent(std::string_view name, BackEnd) override { events.emplace_back(name); }
    void LevelEvent(LevelStatus status, int levelNumber) override {
        events.push_back(std::string(engine::ToString(status)) + " " + std::to_string(levelNumber));
    }
};

// Something seen at a frame counted from the outcome: "+panel", "-panel", "scene change".
struct Seen {
    std::string what;
    int frame;
};

// Something to see `frames` after an earlier expectation named `after`, or after the base frame.
struct Expect {
    std::string what;
    int frames;
    std::string after;
};

struct OutcomeSetup {
    bool manager = false;
    bool minimalUI = false;
    bool actionLevel = false;
    int sections = 1;
    StopAfterSection stop = StopAfterSection::Never;
    int levelNo = 0;
    std::vector<game::OfferSkinLevel> offers{};
    bool offeredSkinClaimed = false;  // gun skin 2
};

// The main scene (interface with timed panels, sound, controllers) and a level (its own scene with a
// level manager, else in the main scene) waiting on its start panel, with the crystal counter up
// and a loop playing as a scan level's play leaves them.
struct OutcomeWorld {
    std::unique_ptr<engine::AudioBackend> previousAudio;
    engine::HeadlessAudio* audio = nullptr;
    CampaignWorld w{3};
    engine::ScopedService<engine::Analytics, RecordingAnalytics> analytics;
    engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
    UIControl* ui = nullptr;
    game::AudioManager* sound = nullptr;
    game::UIProgressIndicator* indicator = nullptr;
    engine::Ref<game::LevelControl> level;
    std::vector<std::pair<std::string, UITransition*>> panels;
    std::vector<bool> lastShow;
    bool lastLoaded = false;
    std::vector<Seen> seen;
    int frame = 0;
    double outcomeTime = 0.0;

    explicit OutcomeWorld(const OutcomeSetup& s) {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        audio = backend.get();
        previousAudio = engine::AudioBackend::Set(std::move(backend));

        ui = engine::GameObject::Create("UI", nullptr, w.main)->AddComponent<UIControl>();
        ui->foregroundPanel = Panel("foregroundPanel", 0.25f);
        ui->loadingMessage = Panel("loadingMessage", 0.0f, false);
        ui->levelStartUI = Panel("levelStartUI", 0.0f, false);
        ui->minLevelStartUI = Panel("minLevelStartUI", 0.0f, false);
        ui->winRewardUI_TopProgress = Panel("TopProgress", 0.5f);
        ui->winRewardUI_MinTopProgress = Panel("MinTopProgress", 0.5f);
        ui->winRewardUI_NextLevel = Panel("NextLevel", 0.25f);
        ui->winRewardUI_Continue = Panel("Continue", 0.25f);
        ui->winRewardUI_ClaimNoAds = Panel("ClaimNoAds", 0.25f);
        ui->loseUI = Panel("loseUI", 0.5f);
        ui->minLoseUI = Panel("minLoseUI", 0.5f);
        ui->findUI = Panel("findUI", 0.25f);
        ui->zapUI = Panel("zapUI", 0.25f);
        ui->rescueUI = Panel("rescueUI", 0.25f);
        ui->gemCountUI_Small = Panel("gemCountUI_Small", 0.25f);
        engine::GameObject* row = engine::GameObject::Create("Row", &ui->transform());
        row->AddComponent<engine::RectTransform>();
        row->AddComponent<engine::Image>();
        indicator = row->AddComponent<game::UIProgressIndicator>();
        ui->uiProgressIndicators.push_back(indicator);

        sound = engine::GameObject::Create("Audio", nullptr, w.main)->AddComponent<game::AudioManager>();
        sound->levelSuccessStinger = game::AudioClipInfo(engine::AudioClipLibrary::Declare("success", 2.0f));
        sound->levelFailStinger = game::AudioClipInfo(engine::AudioClipLibrary::Declare("fail", 2.0f));
        sound->scanLoopSFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("scanLoop", 1.0f));

        auto fillSkins = [&s](game::SkinManager& skins) {
            auto& gun = skins.skinLibrarys[static_cast<size_t>(game::SkinType::Gun)].skins;
            gun.resize(3);
            gun[2].unlocked = gun[2].claimed = s.offeredSkinClaimed;
        };
        engine::Scene* levelScene = w.main;
        if (s.manager) {
            w.CreateControllers([&](game::LevelManager& m, game::SkinManager& skins) {
                game::LevelFunnel funnel = game_test::CyclingFunnel(12, 3);
                funnel.offerSkinLevels = s.offers;
                m.levelFunnels.push_back(funnel);
                m.totalLevelsCompleted = m.highestLevelCompleted = s.levelNo;
                fillSkins(skins);
            });
            EXPECT_TRUE(w.StepUntilLoaded());
            levelScene = engine::SceneManager::GetActiveScene();
        } else {
            auto* object = engine::GameObject::Create("Main", nullptr, w.main);
            object->AddComponent<game::PlayerInput>();
            fillSkins(*object->AddComponent<game::SkinManager>());
            w.gc = object->AddComponent<GameControl>();
        }
        w.gc->minimalUI = s.minimalUI;
        w.gc->stopAfterSection = s.stop;

        auto* levelControl =
            engine::GameObject::Create("Level", nullptr, levelScene)->AddComponent<game::LevelControl>();
        levelControl->isActionLevel = s.actionLevel;
        levelControl->sections.resize(static_cast<size_t>(s.sections));
        engine::GameObject* camera = engine::GameObject::Create("Camera", nullptr, levelScene);
        auto* cameraControl = camera->AddComponent<game::CameraControl>();
        cameraControl->cam = camera->AddComponent<engine::Camera>();
        levelControl->levelCamera = cameraControl;
        levelControl->levelLighting = engine::GameObject::Create("Lighting", nullptr, levelScene);
        levelControl->levelPlayer =
            engine::GameObject::Create("Player", nullptr, levelScene)->AddComponent<game::PlayerCharacter>();
        level = levelControl;

        w.Step(5);  // on the start panel
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
        UIControl::ShowUIElement(ui->gemCountUI_Small);
        game::AudioManager::PlayLoop(&sound->scanLoopSFX);
        w.Step(30);
    }
    ~OutcomeWorld() { engine::AudioBackend::Set(std::move(previousAudio)); }

    // watch: its shows and hides are recorded.
    UITransition* Panel(const char* name, float time, bool watch = true) {
        engine::GameObject* o = engine::GameObject::Create(name, &ui->transform());
        o->SetActive(false);
        o->AddComponent<engine::RectTransform>();
        auto* t = o->AddComponent<UITransition>();
        t->transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        t->transitionTime = time;
        if (watch) panels.emplace_back(name, t);
        return t;
    }

    bool LevelManagerLoaded() const { return w.manager && w.manager->sceneLoaded; }

    void StartRecording() {
        outcomeTime = engine::Time::time();
        frame = 0;
        seen.clear();
        analytics->events.clear();
        haptics->Clear();
        audio->Clear();
        lastShow.clear();
        for (const auto& p : panels) lastShow.push_back(p.second->show);
        lastLoaded = LevelManagerLoaded();
    }
    // The level's last section is done; the level controller decides the outcome.
    void Win() {
        StartRecording();
        level->CheckAliensLeft(false);
    }
    // Lost during play, with the tutorial and rescue panels still up.
    void Lose() {
        for (auto p : {&UIControl::findUI, &UIControl::zapUI, &UIControl::rescueUI})
            UIControl::ShowUIElement(ui->*p);
        StartRecording();
        GameControl::SetMode(GameMode::Finished);
        GameControl::LevelOutcome(false);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            w.Step();
            ++frame;
            for (size_t k = 0; k < panels.size(); ++k) {
                const bool show = panels[k].second->show;
                if (show != lastShow[k]) seen.push_back({(show ? "+" : "-") + panels[k].first, frame});
                lastShow[k] = show;
            }
            const bool loaded = LevelManagerLoaded();
            if (lastLoaded && !loaded) seen.push_back({"scene change", frame});
            lastLoaded = loaded;
        }
    }
    // Steps until `frame` (counted from the outcome).
    void StepTo(int target) { Step(target - frame); }
    // A touch that goes down in the next frame.
    void Tap() {
        engine::Input::InjectDown(10, 10);
        engine::Input::InjectUp(10, 10);
    }

    // Frame of the first play, or stop, of a clip after the outcome; -1 if none.
    int AudioFrame(engine::AudioAction action, const std::string& clip) const {
        for (const auto& e : audio->events())
            if (e.action == action && e.clip == clip)
                return static_cast<int>(std::lround((e.time - outcomeTime) * 60.0));
        return -1;
    }
    // The plays of the stingers and the loop's stop, in order.
    std::vector<std::string> AudioOrder() const {
        std::vector<std::string> out;
        for (const auto& e : audio->events())
            if (e.action == engine::AudioAction::Play || e.action == engine::AudioAction::Stop)
                out.push_back((e.action == engine::AudioAction::Play ? "play " : "stop ") + e.clip);
        return out;
    }
};

// Exactly the things expected, each at its distance from its anchor, give or take: a wait ends on
// the first frame at or past its time, which float steps may put a frame late (two chained waits
// two frames).
void ExpectSeen(const std::vector<Seen>& actual, const std::vector<Expect>& expected, int base = 0) {
    std::vector<bool> used(actual.size(), false);
    std::vector<std::pair<std::string, int>> matched;
    for (const Expect& e : expected) {
        int anchor = base;
        for (const auto& m : matched)
            if (m.first == e.after) anchor = m.second;
        const int want = anchor + e.frames;
        bool found = false;
        for (size_t i = 0; i < actual.size() && !found; ++i)
            if (!used[i] && actual[i].what == e.what && actual[i].frame - want >= -1 &&
                actual[i].frame - want <= 2) {
                used[i] = found = true;
                matched.emplace_back(e.what, actual[i].frame);
            }
        EXPECT_TRUE(found) << e.what << " near " << want;
    }
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(used[i]) << "unexpected " << actual[i].what << " at " << actual[i].frame;
}

}  // namespace

// Frames at 60 per second from the outcome. Panels: top 30 frames, Next Level and Continue 15,
// cover 15 to show and hide; the top panel hides in 30.
TEST(Outcome, VictoryPlaysItsPanelsThenWaitsForTheTap) {
    struct Case {
        const char* name;
        OutcomeSetup setup;
        std::vector<Expect> beforeTap;
        int tapSeenFrom;               // the frame the last panel wait ends
        std::vector<Expect> afterTap;  // from the tap's frame
    };
    const Case cases[] = {
        {"scan level",
         {},
         {{"-gemCountUI_Small", 60, ""},
          {"+TopProgress", 0, "-gemCountUI_Small"},
          {"+NextLevel", 30, "+TopProgress"}},
         105,
         {{"-TopProgress", 0, ""}, {"-NextLevel", 0, ""}, {"+foregroundPanel", 0, ""}}},
        // Next Level is the top panel and the closing panel: shown twice, waited twice.
        {"action level",
         {.actionLevel = true},
         {{"-gemCountUI_Small", 60, ""}, {"+NextLevel", 0, "-gemCountUI_Small"}},
         90,
         {{"-NextLevel", 0, ""}, {"+foregroundPanel", 0, ""}}},
        {"minimal interface",
         {.minimalUI = true},
         {{"-gemCountUI_Small", 60, ""}, {"+MinTopProgress", 0, "-gemCountUI_Small"}},
         90,
         {{"-MinTopProgress", 0, ""}, {"+foregroundPanel", 0, ""}}},
        {"with a level manager, the cover loads the next level",
         {.manager = true, .levelNo = 8},
         {{"-gemCountUI_Small", 60, ""},
          {"+TopProgress", 0, "-gemCountUI_Small"},
          {"+NextLevel", 30, "+TopProgress"}},
         105,
         {{"-TopProgress", 0, ""},
          {"-NextLevel", 0, ""},
          {"+foregroundPanel", 0, ""},
          {"scene change", 15, "+foregroundPanel"}}},
        // The panels leave together; the next section's ride starts once the slowest is gone, in
        // the same scene, and its empty route takes two frames.
        {"stopped after a section",
         {.manager = true, .sections = 3, .stop = StopAfterSection::Always},
         {{"-gemCountUI_Small", 60, ""},
          {"+TopProgress", 0, "-gemCountUI_Small"},
          {"+Continue", 30, "+TopProgress"}},
         105,
         {{"-TopProgress", 0, ""},
          {"-Continue", 0, ""},
          {"+findUI", 32, ""},
          {"+gemCountUI_Small", 0, "+findUI"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutcomeWorld o(c.setup);
        o.Win();
        ASSERT_EQ(GameControl::CurrentMode(), GameMode::Finished);
        // A tap while the panels come in is not the tap the screen waits for.
        o.StepTo(c.tapSeenFrom - 3);
        o.Tap();
        o.StepTo(c.tapSeenFrom + 30);
        ExpectSeen(o.seen, c.beforeTap);
        EXPECT_NEAR(o.AudioFrame(engine::AudioAction::Play, "success"), 60, 1);
        const std::vector<std::string> audio{"stop scanLoop", "play success"};
        EXPECT_EQ(o.AudioOrder(), audio);
        EXPECT_EQ(o.haptics->played(), std::vector{engine::Haptics::Type::HeavyImpact});

        o.seen.clear();
        o.Tap();
        o.Step();
        const int tapFrame = o.frame;
        o.Step(60);
        ExpectSeen(o.seen, c.afterTap, tapFrame);
    }
}

TEST(Outcome, VictoryReportsTheLevelAndMovesTheZoneRowOn) {
    {
        // Level index 8 is the third level of zone 1.
        OutcomeWorld o({.manager = true, .levelNo = 8});
        o.ui->zones = {"zone0", "zone1", "zone2"};
        auto* badge = engine::GameObject::Create("Badge", &o.ui->transform())->AddComponent<engine::Image>();
        o.ui->currentZone.push_back(badge);
        o.Win();
        EXPECT_EQ(o.analytics->events, std::vector<std::string>{"complete 9"});
        EXPECT_EQ(o.indicator->currentPosition, 3);
        EXPECT_EQ(badge->sprite, "zone1");
    }
    OutcomeWorld alone({});
    alone.Win();
    alone.Step(200);
    EXPECT_TRUE(alone.analytics->events.empty());
    EXPECT_EQ(alone.indicator->currentPosition, 0);
}

TEST(Outcome, FailPlaysTheStingerTwoSecondsAfterTheOutcome) {
    struct Case {
        const char* name;
        OutcomeSetup setup;
        const char* losePanel;
    };
    const Case cases[] = {
        {"without a level manager", {}, "loseUI"},
        {"minimal interface", {.minimalUI = true}, "minLoseUI"},
        {"with a level manager", {.manager = true, .levelNo = 4}, "loseUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutcomeWorld o(c.setup);
        o.Lose();
        EXPECT_EQ(o.analytics->events,
                  c.setup.manager ? std::vector<std::string>{"fail 5"} : std::vector<std::string>{});
        o.StepTo(147);
        o.Tap();  // still inside the lose panel's show
        o.StepTo(180);
        const std::string lose = c.losePanel;
        ExpectSeen(o.seen, {{"-zapUI", 1, ""},
                            {"-findUI", 1, ""},
                            {"-rescueUI", 1, ""},
                            {"-gemCountUI_Small", 120, ""},
                            {"+" + lose, 0, "-gemCountUI_Small"}});
        EXPECT_NEAR(o.AudioFrame(engine::AudioAction::Play, "fail"), 120, 1);
        const std::vector<std::string> audio{"play fail", "stop scanLoop"};
        EXPECT_EQ(o.AudioOrder(), audio);
        EXPECT_EQ(o.haptics->played(), std::vector{engine::Haptics::Type::HeavyImpact});

        o.seen.clear();
        o.Tap();
        o.Step();
        const int tapFrame = o.frame;
        o.Step(60);
        std::vector<Expect> after{{"-" + lose, 0, ""}, {"+foregroundPanel", 0, ""}};
        if (c.setup.manager) after.push_back({"scene change", 15, "+foregroundPanel"});
        ExpectSeen(o.seen, after, tapFrame);
    }
}

// The level scenes of the funnel cycle through load indices 2, 3, 4: level 1 is scene 3.
TEST(Outcome, TheTapLoadsTheNextLevelOrTheLostOneAgain) {
    struct Case {
        bool victory;
        int levelNo, sceneAfter;
    };
    for (const Case c : {Case{true, 1, 4}, Case{false, 1, 3}}) {
        SCOPED_TRACE(c.victory ? "won" : "lost");
        OutcomeWorld o({.manager = true, .levelNo = c.levelNo});
        ASSERT_EQ(CampaignWorld::ActiveIndex(), 3);
        c.victory ? o.Win() : o.Lose();
        o.Step(600);  // the screen waits for the tap however long it takes
        EXPECT_TRUE(o.w.manager->sceneLoaded);
        EXPECT_TRUE(o.level);
        o.Tap();
        o.seen.clear();
        o.Step(20);  // past the cover
        ASSERT_FALSE(o.seen.empty());
        EXPECT_EQ(o.seen.back().what, "scene change");  // after the panels and the cover
        ASSERT_TRUE(o.w.StepUntilLoaded());
        EXPECT_FALSE(o.level);  // the old level scene is gone
        EXPECT_EQ(CampaignWorld::ActiveIndex(), c.sceneAfter);
        EXPECT_EQ(o.w.manager->currentLevelNo, c.victory ? c.levelNo + 1 : c.levelNo);
    }
}

TEST(Outcome, WithoutALevelManagerTheGameStaysOnTheCover) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "won" : "lost");
        OutcomeWorld o({});
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        victory ? o.Win() : o.Lose();
        o.Step(300);
        o.Tap();
        o.Step(300);
        EXPECT_TRUE(o.ui->foregroundPanel->show);
        EXPECT_TRUE(o.level);
        EXPECT_EQ(engine::SceneManager::GetActiveScene(), scene);
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    }
}

TEST(Outcome, AStopAfterASectionContinuesInTheSameScene) {
    OutcomeWorld o({.manager = true, .sections = 3, .stop = StopAfterSection::Always});
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const glm::ivec3 progress = o.w.manager->LevelSaveInfo();
    o.Win();
    o.Step(200);
    o.Tap();
    o.Step(60);
    EXPECT_EQ(o.level->currentSection(), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);  // the second section is in play
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), scene);
    EXPECT_TRUE(o.w.manager->sceneLoaded);
    EXPECT_FALSE(o.ui->foregroundPanel->show);
    EXPECT_EQ(o.w.manager->LevelSaveInfo(), progress);  // the section is not recorded on this path
}

// Level 0 offers gun skin 2. The offer's panel shows half a second after the top panel is in.
TEST(Outcome, AnOfferedSkinIsClaimedOrLeftUnlocked) {
    struct Case {
        const char* name;
        bool actionLevel, alreadyClaimed, accept;
        bool offered, claimed, chosen;
        int closingPanelAfterAnswer;  // frames from the answer to Next Level
    };
    const Case cases[] = {
        {"accepted", false, false, true, true, true, true, 270},
        {"rejected", false, false, false, true, false, false, 0},
        {"already claimed", false, true, false, false, true, false, 0},
        {"action level", true, false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutcomeWorld o({.manager = true,
                        .actionLevel = c.actionLevel,
                        .offers = {{0, 1, 2}},
                        .offeredSkinClaimed = c.alreadyClaimed});
        game::SkinManager* skins = o.w.skins;
        const game::Skin& skin = skins->skinLibrarys[1].skins[2];
        GameControl::SetRewardAccepted(true);  // an old answer does not count for this offer
        o.Win();
        o.StepTo(160);
        EXPECT_EQ(o.ui->winRewardUI_ClaimNoAds->show, c.offered);
        if (!c.offered) {
            if (!c.actionLevel)
                ExpectSeen(o.seen, {{"-gemCountUI_Small", 60, ""},
                                    {"+TopProgress", 0, "-gemCountUI_Small"},
                                    {"+NextLevel", 30, "+TopProgress"}});
            EXPECT_EQ(skin.claimed, c.claimed);
            EXPECT_EQ(skin.unlocked, c.claimed);
            continue;
        }
        ExpectSeen(o.seen, {{"-gemCountUI_Small", 60, ""},
                            {"+TopProgress", 0, "-gemCountUI_Small"},
                            {"+ClaimNoAds", 60, "+TopProgress"}});
        o.Tap();  // taps are for the closing panel; the offer waits for its buttons
        o.Step(10);
        EXPECT_TRUE(o.ui->winRewardUI_ClaimNoAds->show);

        o.seen.clear();
        c.accept ? o.ui->RewardAccepted() : o.ui->RewardRejected();
        o.Step();
        const int answerFrame = o.frame;
        o.Step(300);
        ExpectSeen(o.seen, {{"-ClaimNoAds", 0, ""}, {"+NextLevel", c.closingPanelAfterAnswer, "-ClaimNoAds"}},
                   answerFrame);
        EXPECT_TRUE(skin.unlocked);
        EXPECT_EQ(skin.claimed, c.claimed);
        EXPECT_EQ(skins->chosenSkins[1], c.chosen ? 2 : 0);
        std::vector<std::string> claims;
        for (const auto& e : o.analytics->events)
            if (e.rfind("SkinClaimed", 0) == 0) claims.push_back(e);
        EXPECT_EQ(claims,
                  c.accept ? std::vector<std::string>{"SkinClaimed_Gun_2"} : std::vector<std::string>{});
    }
}

// The same offer with the level's reward stands: the chest opens before the claim panel, the
// skin grows onto the victory stand and demonstrates, and only an acceptance is celebrated.
TEST(Outcome, AnOfferedSkinIsShownOnTheRewardStand) {
    struct Case {
        const char* name;
        bool accept;
        int closingPanelAfterAnswer;
    };
    const Case cases[] = {{"accepted", true, 270}, {"rejected", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutcomeWorld o({.manager = true, .offers = {{0, 1, 2}}});
        o.ui->alienKingUI = o.Panel("dialogue", 0.25f);
        engine::Scene* levelScene = o.level->gameObject().scene();
        auto object = [levelScene](const char* name, bool active) {
            engine::GameObject* g = engine::GameObject::Create(name, nullptr, levelScene);
            g->SetActive(active);
            return g;
        };
        auto* display = object("Stands", true)->AddComponent<game::DisplayReward>();
        engine::GameObject* overlay = object("OverlayCamera", false);
        engine::GameObject* stand = object("VictoryStand", true);
        engine::GameObject* confetti = object("Confetti", false);
        engine::GameObject* chest = object("Chest", false);
        engine::GameObject* gunSet = object("GunSet", false);
        display->overlayCamera = overlay;
        display->victorySkinStand = stand;
        display->victoryConfetti = confetti;
        display->chestParent = chest;
        display->chestScaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        display->demoObjects_Victory[1] = gunSet;
        o.level->displayReward = display;

        engine::Scene* templates = o.w.rt.CreateScene("templates", -1, true);
        engine::GameObject* model = engine::GameObject::Create("GunModel", nullptr, templates);
        auto* reward = model->AddComponent<game::RewardGun>();
        reward->gunScript = model->AddComponent<game::Gun>();
        o.w.skins->skinLibrarys[1].skins[2].unlockPrefab = model;

        GameControl::SetRewardAccepted(true);
        o.Win();
        o.StepTo(95);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_FALSE(chest->activeSelf());
        o.StepTo(400);
        // 0.5 s, then the dialogue box in (0.25 s), the chest grows (0.5 s), opens (1.5 s) and
        // stays open (0.5 s), 165 frames, each of its four stages possibly a frame late; the box
        // goes as the chest shrinks away (0.5 s), then the claim panel shows.
        ExpectSeen(o.seen, {{"-gemCountUI_Small", 60, ""},
                            {"+TopProgress", 0, "-gemCountUI_Small"},
                            {"+dialogue", 60, "+TopProgress"},
                            {"-dialogue", 168, "+dialogue"},
                            {"+ClaimNoAds", 30, "-dialogue"}});
        EXPECT_TRUE(chest->activeSelf());
        EXPECT_EQ(chest->transform().localScale(), glm::vec3(0.0f));
        ASSERT_TRUE(display->displayedReward);
        EXPECT_EQ(display->displayedReward->transform().parent(), &stand->transform());
        EXPECT_EQ(display->displayedReward->transform().localScale(), glm::vec3(1.0f));
        EXPECT_TRUE(gunSet->activeSelf());
        auto* shown = static_cast<game::RewardGun*>(display->rewardScript.Get());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->victoryDisplay);
        EXPECT_TRUE(shown->firePowerDemo);

        o.seen.clear();
        c.accept ? o.ui->RewardAccepted() : o.ui->RewardRejected();
        o.Step();
        const int answerFrame = o.frame;
        o.Step(300);
        ExpectSeen(o.seen, {{"-ClaimNoAds", 0, ""}, {"+NextLevel", c.closingPanelAfterAnswer, "-ClaimNoAds"}},
                   answerFrame);
        EXPECT_EQ(confetti->activeSelf(), c.accept);
        EXPECT_EQ(gunSet->activeSelf(), !c.accept);
        EXPECT_EQ(shown->firePowerDemo, !c.accept);
        EXPECT_EQ(o.w.skins->skinLibrarys[1].skins[2].claimed, c.accept);
    }
}
