/*
 * Drives DisplayReward frame by frame and checks what it puts on the victory and menu stands, how
 * long it tells its caller to wait, and how its chest opens. Stands builds a runtime, the display
 * and the objects the display switches or scales; ChestWorld adds the chest, the dialogue box, and
 * audio and haptics that record what was played. Tests that run over a table build a new world for
 * each row, so no scene state passes between rows. Some effects are due inside a call and others
 * some frames later, so the place of each Step decides what is being tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/flow/Skin.h"
#include "game/level/AudioManager.h"
#include "game/tools/Gun.h"
#include "game/ui/BouncyNumberUpdate.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/Reward.h"
#include "game/ui/RewardGun.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using engine::GameObject;
using game::DisplayReward;
using game::SkinType;

namespace {

// Simulated seconds per frame. The frame counts in the tests rest on it: 0.25 s is 15 frames and
// 3.25 s is 195, so a change here means new counts throughout.
constexpr double kStep = 1.0 / 60.0;

// The limit is strict and applies to x, y and z separately, so this is not a test of the distance
// between the points.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(eps)));
}

// A level's two stands with their glows, rays, confetti, particles, demonstration sets and a
// progress number, and a template store for display models.
struct Stands {
    // Declared first because members are initialised in order and the templates scene is made from
    // it. For the same reason it is destroyed after the other members.
    engine::Runtime rt;
    engine::Scene* templates = rt.CreateScene("templates", -1, true);
    DisplayReward* display = nullptr;
    // Set in the constructor body. They are plain pointers and do not notice when an object is
    // destroyed, so a test that expects a destruction holds an engine::Ref instead.
    GameObject *victoryStand, *menuStand, *victoryGlow, *victoryRays, *menuGlow, *menuRays, *confetti,
        *particles;
    game::BouncyNumberUpdate* number = nullptr;
    // The index follows the kind of reward: the tests find the Gun set at 1 and the Scanner set at
    // 2.
    std::array<GameObject*, 3> demoVictory{}, demoMenu{};

    // Wires everything into the display before the first frame runs. Glows, rays, confetti and
    // demonstration sets start inactive, so a later activeSelf check proves that something
    // switched them on.
    Stands() {
        GameObject* root = GameObject::Create("Display");
        display = root->AddComponent<DisplayReward>();
        auto child = [root](const char* name, bool active = true) {
            GameObject* o = GameObject::Create(name, &root->transform());
            o->SetActive(active);
            return o;
        };
        victoryStand = child("VictoryStand");
        menuStand = child("MenuStand");
        victoryGlow = child("VictoryGlow", false);
        victoryRays = child("VictoryRays", false);
        menuGlow = child("MenuGlow", false);
        menuRays = child("MenuRays", false);
        confetti = child("Confetti", false);
        particles = GameObject::Create("Sparkles", nullptr, templates);
        particles->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            demoVictory[i] = child("DemoVictory", false);
            demoMenu[i] = child("DemoMenu", false);
            display->demoObjects_Victory[i] = demoVictory[i];
            display->demoObjects_Menu[i] = demoMenu[i];
        }
        GameObject* numberGO = child("Number", false);
        number = numberGO->AddComponent<game::BouncyNumberUpdate>();
        // Starts true so that the clearing done by HideReward can be seen.
        number->showNumber = true;
        display->victorySkinStand = victoryStand;
        display->menuSkinStand = menuStand;
        display->victoryGlow = victoryGlow;
        display->victoryGlowRays = victoryRays;
        display->menuGlow = menuGlow;
        display->menuGlowRays = menuRays;
        display->victoryConfetti = confetti;
        display->victorySkinParticles = particles;
        display->bouncyProgressNumber = number;
        // One frame passes before the test body, so the tests meet components that have already
        // been through a frame.
        rt.Step(kStep);
    }

    // A display model template of `scale`, with a Reward of type R.
    template <typename R = game::Reward>
    game::Skin SkinWithModel(const char* name, glm::vec3 scale = glm::vec3(2.0f)) {
        GameObject* model = GameObject::Create(name, nullptr, templates);
        // This is the size the shown model has to grow to, and the tests compare against it at the
        // end of the growth.
        model->transform().SetLocalScale(scale);
        model->AddComponent<R>();
        game::Skin skin;
        skin.unlockPrefab = model;
        return skin;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    // Null while nothing is shown, which is how a test tells that no model came up.
    GameObject* Model() const { return display->displayedReward.Get(); }
};

// Growth takes 0.25 s, which is 15 frames, and the first of them is applied inside ShowReward.
// With a scale of 2 the model therefore starts at 2 / 15 = 0.133 and must have reached 2 after 15
// further frames.
TEST(RewardDisplay, AModelGrowsOntoItsStandInAQuarterSecond) {
    struct Case {
        const char* name;
        bool victory;
    } cases[] = {{"victory stand", true}, {"menu stand", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stands s;
        const game::Skin skin = s.SkinWithModel("Model", glm::vec3(2.0f));
        const float wait = s.display->ShowReward(c.victory, &skin, SkinType::Alien);
        EXPECT_FLOAT_EQ(wait, 0.25f);
        GameObject* model = s.Model();
        ASSERT_TRUE(model);
        // Transforms are compared by address, so the model must hang directly under the stand of
        // its case.
        EXPECT_EQ(model->transform().parent(), &(c.victory ? s.victoryStand : s.menuStand)->transform());
        EXPECT_TRUE(s.display->rewardScript);
        EXPECT_EQ(s.display->rewardScript->victoryDisplay, c.victory);
        EXPECT_TRUE(Near(model->transform().localScale(), glm::vec3(2.0f / 15.0f)));  // first step at once

        // Only the victory stand spawns particles and brings up the progress number from nothing.
        EXPECT_EQ(s.victoryStand->transform().childCount(), c.victory ? 2u : 0u);
        // The two children are the model and the particles. Child 1 must be active although the
        // particle object was switched off in the constructor. In the menu case the model hangs
        // under the other stand, which is why the count here is 0.
        if (c.victory) {
            EXPECT_TRUE(s.victoryStand->transform().GetChild(1)->gameObject().activeSelf());
        }
        EXPECT_EQ(s.number->gameObject().activeSelf(), c.victory);
        // No frame has run since ShowReward, so the number is caught at its starting scale.
        if (c.victory) {
            EXPECT_TRUE(Near(s.number->transform().localScale(), glm::vec3(0.0f)));
        }

        s.Step(12);
        // 12 frames are 0.2 s, so the growth must still be going on; a model that arrives early
        // fails here.
        EXPECT_LT(model->transform().localScale().x, 2.0f);
        s.Step(3);  // 15 frames: the caller's wait of 0.25 s is over as well
        EXPECT_TRUE(Near(model->transform().localScale(), glm::vec3(2.0f)));
    }
}

// Two ways of having no model are covered: no skin at all, and a skin whose unlockPrefab was not
// set. Each call returns 0 and logs one warning, hence the count of 2. HideReward must also cope
// with an empty stand and return 0, so a caller that waits for the returned time goes on at once.
TEST(RewardDisplay, WithoutADisplayModelNothingIsShownOrWaited) {
    Stands s;
    testing_support::LogCapture log;
    game::Skin noModel;
    EXPECT_EQ(s.display->ShowReward(true, nullptr, SkinType::Gun), 0.0f);
    EXPECT_EQ(s.display->ShowReward(true, &noModel, SkinType::Gun), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.HasWarning("no skin found"));
    EXPECT_FALSE(s.Model());
    EXPECT_EQ(s.victoryStand->transform().childCount(), 0u);
    EXPECT_EQ(s.display->HideReward(true), 0.0f);
}

// Both dummies are set in every case, so a wrong choice shows up as the other dummy and not as
// null, and the scanner must get none although two are on offer. The target is read straight after
// ShowReward, so the call itself has to set it.
TEST(RewardDisplay, AGunAimsAtTheDummyOfItsStand) {
    struct Case {
        const char* name;
        bool victory;
        SkinType type;
        int dummy;  // 0 none, 1 victory, 2 menu
    } cases[] = {
        {"gun on the victory stand", true, SkinType::Gun, 1},
        {"gun in the menu", false, SkinType::Gun, 2},
        {"scanner", true, SkinType::Scanner, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stands s;
        game::Character* victoryDummy = GameObject::Create("VictoryDummy")->AddComponent<game::Character>();
        game::Character* menuDummy = GameObject::Create("MenuDummy")->AddComponent<game::Character>();
        s.display->demoGunTargetDummy_Victory = victoryDummy;
        s.display->demoGunTargetDummy_Menu = menuDummy;
        const game::Skin skin = s.SkinWithModel("Model");
        s.display->ShowReward(c.victory, &skin, c.type);
        game::Character* expected = c.dummy == 1 ? victoryDummy : c.dummy == 2 ? menuDummy : nullptr;
        EXPECT_EQ(s.display->rewardScript->targetDummy.Get(), expected);
    }
}

// Shown, then hidden: the model, glow and rays shrink away, the confetti stops and the number
// is told to shrink. Hiding mid-demonstration makes no difference to the model.
TEST(RewardDisplay, HidingShrinksAndDestroysTheModel) {
    struct Case {
        const char* name;
        bool demonstrating;
    } cases[] = {{"resting", false}, {"gun firing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stands s;
        // Built by hand and not through SkinWithModel because the RewardGun needs its gunScript
        // for a demonstration. The scale stays at the default of 1, which the shrink check relies
        // on.
        GameObject* model = GameObject::Create("GunModel", nullptr, s.templates);
        auto* reward = model->AddComponent<game::RewardGun>();
        reward->gunScript = model->AddComponent<game::Gun>();
        game::Skin skin;
        skin.unlockPrefab = model;
        s.display->ShowReward(true, &skin, SkinType::Gun);
        // The happy reaction brings up the glow, the rays and the confetti, so that hiding has
        // something to take down.
        s.display->ReactToDecision(true, true, SkinType::Gun);
        if (c.demonstrating) s.display->PreviewReward(true);
        s.Step(60);
        // The cast holds because the only reward component put on this model is a RewardGun.
        auto* gun = static_cast<game::RewardGun*>(s.display->rewardScript.Get());
        EXPECT_EQ(gun->DemonstrationRunning(), c.demonstrating);
        // Asserted and not just expected: if these had not come up, the later checks that they are
        // gone would prove nothing.
        ASSERT_TRUE(s.victoryGlow->activeSelf());
        ASSERT_TRUE(s.confetti->activeSelf());

        // A Ref turns false once its object is destroyed, so it can still be tested after the
        // hide, when a plain pointer would dangle.
        const engine::Ref<GameObject> shown = s.Model();
        EXPECT_FLOAT_EQ(s.display->HideReward(true), 0.25f);
        // The confetti and the number's flag change inside the call, before any frame runs.
        EXPECT_FALSE(s.confetti->activeSelf());
        EXPECT_FALSE(s.number->showNumber);
        // 13 frames are 0.217 s, inside the 0.25 s of shrinking, so the model must still exist
        // below its full size. Three more make 0.267 s, and by then it is destroyed.
        s.Step(13);
        ASSERT_TRUE(shown);
        EXPECT_LT(shown->transform().localScale().x, 1.0f);
        s.Step(3);
        EXPECT_FALSE(shown);
        EXPECT_FALSE(s.display->rewardScript);
        EXPECT_FALSE(s.victoryGlow->activeSelf());
        EXPECT_FALSE(s.victoryRays->activeSelf());
    }
}

// What the stands show after the player's answer (the claim shows only the happy one; the menu
// reacts to a claim with its own glow).
TEST(RewardDisplay, TheDecisionShowsOnItsStand) {
    // The flags give the state expected 20 frames after the reaction. The two ray flags count only
    // for the row's own stand. A claim in the menu, for example, expects the confetti, the menu
    // glow and the menu rays, and leaves the victory demonstration set up.
    struct Case {
        const char* name;
        bool happy, victory;
        bool confetti, victoryGlow, victoryRays, menuGlow, menuRays, victoryDemoSet;
    } cases[] = {
        {"accepted after a victory", true, true, true, true, true, false, false, false},
        {"rejected after a victory", false, true, false, false, false, false, false, false},
        {"claimed in the menu", true, false, true, false, false, true, true, true},
        {"not happy in the menu", false, false, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stands s;
        s.victoryRays->SetActive(true);  // an unhappy reaction takes the rays down
        s.menuRays->SetActive(true);
        const game::Skin skin = s.SkinWithModel("Model");
        // Brings up the victory stand's Scanner set whatever the row's stand is. A reaction on the
        // victory stand has to take it down; one in the menu has to leave it.
        s.display->StartRoutine(s.display->DemoObjectsCR(true, SkinType::Scanner, true));
        s.display->ShowReward(c.victory, &skin, SkinType::Scanner);
        s.Step(20);
        ASSERT_TRUE(s.demoVictory[2]->activeSelf());
        // The wait is 2 s in all four rows, happy or not. The looks settle much sooner, within the
        // 20 frames (0.33 s) that follow.
        EXPECT_FLOAT_EQ(s.display->ReactToDecision(c.happy, c.victory, SkinType::Scanner), 2.0f);
        s.Step(20);
        EXPECT_EQ(s.confetti->activeSelf(), c.confetti);
        EXPECT_EQ(s.victoryGlow->activeSelf(), c.victoryGlow);
        // The rays of the stand that is not reacting keep the state set by hand above, hence the
        // plain true.
        EXPECT_EQ(s.victoryRays->activeSelf(), c.victory ? c.victoryRays : true);
        EXPECT_EQ(s.menuGlow->activeSelf(), c.menuGlow);
        EXPECT_EQ(s.menuRays->activeSelf(), c.victory ? true : c.menuRays);
        EXPECT_EQ(s.demoVictory[2]->activeSelf(), c.victoryDemoSet);
        if (c.victoryGlow) {
            EXPECT_TRUE(Near(s.victoryGlow->transform().localScale(), s.display->glowScaleVictory));
        }
        if (c.menuGlow) {
            EXPECT_TRUE(Near(s.menuGlow->transform().localScale(), s.display->glowScaleMenu));
        }
        // Only a happy answer leaves rays up, so only then is there a full ray scale to compare.
        if (c.happy) {
            EXPECT_TRUE(Near((c.victory ? s.victoryRays : s.menuRays)->transform().localScale(),
                             c.victory ? s.display->rayScaleVictory : s.display->rayScaleMenu));
        }
    }
}

// The extremes are tracked over every frame because an overshoot on the way would no longer show
// in the final scale. Growing must peak at 1, and shrinking must not go below 0, where the set
// would appear mirrored.
TEST(RewardDisplay, DemonstrationSetsGrowAndShrinkWithoutOvershoot) {
    Stands s;
    GameObject* set = s.demoMenu[1];
    s.display->StartRoutine(s.display->DemoObjectsCR(true, SkinType::Gun, false));
    // Active before any frame has run: a started routine runs up to its first wait inside
    // StartRoutine.
    EXPECT_TRUE(set->activeSelf());
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        s.Step();
        largest = std::max(largest, set->transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(largest, 1.0f);
    EXPECT_TRUE(Near(set->transform().localScale(), glm::vec3(1.0f)));

    s.display->StartRoutine(s.display->DemoObjectsCR(false, SkinType::Gun, false));
    float smallest = 1.0f;
    // The set must stay active through 14 frames (0.233 s) of shrinking and be off after 18 (0.3
    // s).
    for (int i = 0; i < 14; ++i) {
        s.Step();
        smallest = std::min(smallest, set->transform().localScale().x);
    }
    EXPECT_TRUE(set->activeSelf());
    EXPECT_GE(smallest, 0.0f);
    s.Step(4);
    EXPECT_FALSE(set->activeSelf());
    EXPECT_FALSE(s.demoVictory[1]->activeSelf());  // the other stand's set is left alone
}

}  // namespace

namespace {

// The stands with a chest, the dialogue box and the loot-box sound.
struct ChestWorld : Stands {
    // The backend that was in place before the test. The setting is global, so the destructor puts
    // this one back; otherwise later tests would run on with this world's backend.
    std::unique_ptr<engine::AudioBackend> previousAudio;
    // Not an owner: Set takes over the backend, and this pointer is kept only to read the recorded
    // events.
    engine::HeadlessAudio* audio = nullptr;
    engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
    game::UIControl* ui = nullptr;
    GameObject *chest, *lid, *chestParticles;

    ChestWorld() {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        audio = backend.get();
        previousAudio = engine::AudioBackend::Set(std::move(backend));
        auto* sound = GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        sound->openLootBoxSFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("lootbox", 1.0f));

        ui = GameObject::Create("UI")->AddComponent<game::UIControl>();
        GameObject* box = GameObject::Create("DialogueBox", &ui->transform());
        box->SetActive(false);
        box->AddComponent<engine::RectTransform>();
        auto* transition = box->AddComponent<game::UITransition>();
        transition->transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The same 0.25 s that the dialogue box takes at the start of the chest's timeline.
        transition->transitionTime = 0.25f;
        ui->alienKingUI = transition;
        ui->talkNameText = GameObject::Create("Name", &box->transform())->AddComponent<engine::Text>();
        GameObject* line = GameObject::Create("Line", &box->transform());
        auto* talk = line->AddComponent<game::UITalkText>();
        talk->talkText = line->AddComponent<engine::Text>();
        ui->alienKingTalkText = talk;

        chest = GameObject::Create("Chest");
        chest->SetActive(false);
        lid = GameObject::Create("Lid", &chest->transform());
        chestParticles = GameObject::Create("ChestSparkles");
        chestParticles->SetActive(false);
        display->chestParent = chest;
        display->chestLid = lid;
        display->chestParticles = chestParticles;
        // Goes from 1 at time 0 to 1.5 at time 1, so the chest ends its opening half as large
        // again. The test looks for that 1.5.
        display->chestScaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 1.5f);
        display->chestRotation = engine::AnimationCurve::Linear(0, 0, 1, 1);
        display->lidOpenRotation = glm::vec3(-100.0f, 0.0f, 0.0f);
        Step();
    }
    // The destructor body runs before the members and the Stands base go, so the earlier backend
    // is back in place while the runtime still exists.
    ~ChestWorld() { engine::AudioBackend::Set(std::move(previousAudio)); }

    // Seconds from `start` to the first event of the clip, -1 without one.
    double SoundAt(double start) const {
        for (const auto& e : audio->events())
            if (e.clip == "lootbox") return e.time - start;
        return -1.0;
    }
};

// 0.25 s dialogue box, 0.5 s growing, 1.5 s opening, 0.5 s open, 0.5 s shrinking.
TEST(RewardChest, OpensInItsStagesAndLeavesNothingRunning) {
    // The stages end at 0.25, 0.75, 2.25, 2.75 and 3.25 s. The steps land just past those borders:
    // 16 frames are 0.267 s, 46 are 0.767 s, 138 are 2.3 s and 168 are 2.8 s. Changing the length
    // of one stage moves every later count.
    ChestWorld w;
    const double start = engine::Time::time();
    const engine::RoutineHandle opening = w.display->StartRoutine(w.display->OpenChest());
    bool ended = false;
    // The handle and the flag are passed as parameters and not captured. The lambda object is gone
    // at the end of this statement, while a coroutine's parameters live in its own frame, so
    // captures would dangle at the first resume.
    w.display->StartRoutine([](engine::RoutineHandle h, bool& done) -> engine::Routine {
        co_await h;
        done = true;
    }(opening, ended));
    // No frame has run yet: the name and the dialogue box come up inside StartRoutine, and the
    // chest has to wait until the box is in.
    EXPECT_EQ(w.ui->talkNameText->text, "Chest");
    EXPECT_TRUE(w.ui->alienKingUI->show);
    EXPECT_FALSE(w.chest->activeSelf());

    w.Step(16);  // the box is in; the chest is growing
    EXPECT_TRUE(w.chest->activeSelf());
    EXPECT_TRUE(w.particles->activeSelf());
    // Fails only if the stored and the visible text are both empty, so it does not matter how much
    // of the line has been written out yet.
    EXPECT_EQ(w.ui->alienKingTalkText->storedText.empty() && w.ui->alienKingTalkText->talkText->text.empty(),
              false);
    const float growing = w.chest->transform().localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    EXPECT_FALSE(w.chestParticles->activeSelf());

    w.Step(30);  // opening
    EXPECT_TRUE(w.chestParticles->activeSelf());
    // Growing ends at 1 and the scale curve starts at 1, so the chest must not drop below that
    // while it opens.
    EXPECT_GE(w.chest->transform().localScale().x, 1.0f);
    w.Step(92);  // open
    EXPECT_TRUE(Near(w.chest->transform().localScale(), glm::vec3(1.5f), 0.02f));
    EXPECT_LT(
        engine::Angle(w.chest->transform().localRotation(), engine::Euler(w.display->chestOpenRotation)),
        0.5f);
    EXPECT_LT(engine::Angle(w.lid->transform().localRotation(), engine::Euler(w.display->lidOpenRotation)),
              0.5f);
    EXPECT_TRUE(w.ui->alienKingUI->show);
    EXPECT_FALSE(ended);

    w.Step(30);  // held open
    EXPECT_FALSE(w.ui->alienKingUI->show);
    // Carries on the count from 16 + 30 + 92 + 30 steps. The end is due at 3.25 x 60 = 195, and
    // the limit of 220 ends the loop if the routine does not finish.
    int frames = 168;
    for (; frames < 220 && !ended; ++frames) w.Step();
    EXPECT_NEAR(frames, 195, 3);
    EXPECT_TRUE(ended);
    // The chest stays active at the end and is out of sight only because its scale is 0.
    EXPECT_TRUE(w.chest->activeSelf());
    EXPECT_TRUE(Near(w.chest->transform().localScale(), glm::vec3(0.0f)));
    EXPECT_FALSE(w.chestParticles->activeSelf());
    EXPECT_NEAR(engine::Time::time() - start, 3.25, 0.1);

    // The loot-box sound and a heavy pulse, one second into the opening (0.75 s in).
    EXPECT_NEAR(w.SoundAt(start), 1.75, 0.05);
    EXPECT_EQ(w.haptics->played(), std::vector<engine::Haptics::Type>{engine::Haptics::Type::HeavyImpact});
}

// Without a chest the routine still waits out its stages, so whoever waits for it sees the same
// 3.25 s. If it did not end, the loop would stop at 5 s and the time check would fail.
TEST(RewardChest, AMissingChestIsReportedAndTheTimingKept) {
    ChestWorld w;
    // Cleared only after the world is wired, so the dialogue box and everything else are still
    // there.
    w.display->chestParent = nullptr;
    testing_support::LogCapture log;
    const double start = engine::Time::time();
    const engine::RoutineHandle opening = w.display->StartRoutine(w.display->OpenChest());
    bool ended = false;
    w.display->StartRoutine([](engine::RoutineHandle h, bool& done) -> engine::Routine {
        co_await h;
        done = true;
    }(opening, ended));
    while (!ended && engine::Time::time() - start < 5.0) w.Step();
    EXPECT_TRUE(log.HasWarning("Display: the reward chest is missing"));
    EXPECT_NEAR(engine::Time::time() - start, 3.25, 0.1);
}

}  // namespace
