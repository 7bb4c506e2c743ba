// The tool tutorials: the outlined target, the find and zap hints and the arrow prompt; the
// rescue counter trigger; the swerving hand.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Outline.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CollectableTutorial.h"
#include "game/characters/PeopleWorld.h"
#include "game/ui/StartRescueUI.h"
#include "game/ui/SwerveTutorial.h"
#include "game/ui/TutorialHelper.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UITransition.h"

namespace {

using game::GameControl;
using game::GameMode;
using game_test::LevelWorld;

// Makes a hint panel that starts hidden. With no transition time its active flag follows a show or
// hide without a fade to wait for, so the tests can read it as the visible state.
engine::Ref<game::UITransition> Hint(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto* hint = go->AddComponent<game::UITransition>();
    hint->transitionTime = 0.0f;  // shows and hides at once
    return hint;
}

// A level with hints, a tool changer with its arrow prompt, and one person under a tutorial.
struct TutorialWorld {
    LevelWorld w;
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    game::TutorialHelper* tutorial = nullptr;
    engine::Outline* outline = nullptr;
    people_test::Person person;
    game::CollectableTutorial* marker = nullptr;

    // All links are made before the level is loaded at the end, so the tutorial finds its hints,
    // target and outline when loading runs.
    TutorialWorld() {
        w.ui->findUI = Hint("Find", &w.ui->transform());
        w.ui->zapUI = Hint("Zap", &w.ui->transform());
        auto* text = engine::GameObject::Create("Zap Text", &w.ui->zapUI->transform());
        w.ui->zapTutorialText = text->AddComponent<engine::Text>();
        auto* tools = engine::GameObject::Create("Tools")->AddComponent<game_test::FramedChangeTool>();
        tools->bouncyArrowPrompt = arrow;
        w.level->changeTool = tools;
        person = people_test::MakePerson("Target", game::InsideType::Alien);
        outline = person.outside.mesh->AddComponent<engine::Outline>();
        // Starts at 0 so that the width measured later is growth alone.
        outline->outlineWidth = 0.0f;
        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialHelper>();
        tutorial->outlinedCharacter = person.c;
        // The empty second entry makes sure that the tutorial copes with a gap in its list of
        // outlines.
        tutorial->outlines = {outline, nullptr};
        marker = engine::GameObject::Create("Marker", &person.go().transform())
                     ->AddComponent<game::CollectableTutorial>();
        // The marker's only link to the tutorial; Collected on the marker must reach the tutorial
        // through it.
        marker->connectedTutorial = tutorial;
        w.LoadToStartPanel();
    }
    bool Up(const engine::Ref<game::UITransition>& hint) const { return hint->gameObject().activeSelf(); }
};

// Walks through the whole lesson in order, and each step depends on the state left by the one
// before. The arrow is expected whenever the player holds the wrong tool for the current step, and
// the matching hint when the right one is out.
TEST(TutorialHelper, TeachesScanningThenZappingAndEndsWhenTheTargetIsZapped) {
    TutorialWorld t;
    EXPECT_EQ(t.w.ui->zapTutorialText->text, "Tap to Zap Aliens");
    EXPECT_FALSE(t.outline->enabled());

    // Triggered during the ride: nothing shows, the arrow prompt is lit.
    t.tutorial->Trigger();
    t.w.Step();
    EXPECT_FALSE(t.Up(t.w.ui->findUI));
    EXPECT_TRUE(t.arrow->activeSelf());

    // The mode is set through a static call, and the tutorial reacts in the frames that follow, so
    // every change is followed by a Step before anything is checked.
    GameControl::SetMode(GameMode::Scanning);
    t.w.Step(15);  // a quarter second: the outline grows at 32 a second
    EXPECT_TRUE(t.Up(t.w.ui->findUI));
    EXPECT_FALSE(t.arrow->activeSelf());
    EXPECT_TRUE(t.outline->enabled());
    // 15 frames at 32 a second give 32 x 0.25 = 8. The tolerance of 0.6 is a little more than one
    // frame's growth of 0.53, so starting a frame early or late still passes.
    EXPECT_NEAR(t.outline->outlineWidth, 8.0f, 0.6f);

    // The gun is out: the hint goes, the arrow shows, until scanning again.
    GameControl::SetMode(GameMode::Shooting);
    t.w.Step();
    EXPECT_FALSE(t.Up(t.w.ui->findUI));
    EXPECT_TRUE(t.arrow->activeSelf());
    GameControl::SetMode(GameMode::Scanning);
    t.w.Step();
    EXPECT_TRUE(t.Up(t.w.ui->findUI));

    // The scanner finds the marker: the zap hint waits for the gun.
    t.marker->Collected();
    EXPECT_TRUE(t.tutorial->tutorialObjectScanned);
    t.w.Step(2);
    EXPECT_FALSE(t.Up(t.w.ui->findUI));
    // The target is found but the scanner is still out, so neither hint may show here.
    EXPECT_FALSE(t.Up(t.w.ui->zapUI));
    GameControl::SetMode(GameMode::Shooting);
    t.w.Step();
    EXPECT_TRUE(t.Up(t.w.ui->zapUI));
    EXPECT_FALSE(t.arrow->activeSelf());

    // Zapped: the tutorial is over for good.
    t.person.c->currentStatus = game::CharacterStatus::BeingShot;
    t.w.Step();
    EXPECT_FALSE(t.Up(t.w.ui->zapUI));
    EXPECT_FALSE(t.outline->enabled());
    EXPECT_FALSE(t.arrow->activeSelf());
    // With the status back to Default and the gun still out, the conditions for the zap hint hold
    // again. It must stay down, which shows that the end is remembered and not worked out anew
    // each frame.
    t.person.c->currentStatus = game::CharacterStatus::Default;
    t.w.Step(5);
    EXPECT_FALSE(t.Up(t.w.ui->zapUI));
}

// The marker is collected while nobody is scanning yet. The find must be remembered, so the
// scanning mode brings no find hint and the gun brings the zap hint at once.
TEST(TutorialHelper, ATargetFoundBeforeScanningGoesStraightToTheZapHint) {
    TutorialWorld t;
    t.tutorial->Trigger();
    t.marker->Collected();
    t.w.Step(3);
    GameControl::SetMode(GameMode::Scanning);
    t.w.Step(2);
    EXPECT_FALSE(t.Up(t.w.ui->findUI));
    GameControl::SetMode(GameMode::Shooting);
    t.w.Step();
    EXPECT_TRUE(t.Up(t.w.ui->zapUI));

    // A reset ends it; a new trigger starts again at the scan sequence.
    t.tutorial->ResetTrigger();
    t.w.Step();
    EXPECT_FALSE(t.Up(t.w.ui->zapUI));
}

// The flag is set before the component is added. Within two frames the component is gone, while
// its object stays, as the lookup on it shows.
TEST(TutorialHelper, TheMinimalInterfaceHasNone) {
    LevelWorld w;
    w.gc->minimalUI = true;
    auto* go = engine::GameObject::Create("Tutorial");
    go->AddComponent<game::TutorialHelper>();
    w.Step(2);
    EXPECT_EQ(go->GetComponent<game::TutorialHelper>(), nullptr);
}

TEST(StartRescueUI, ShowsTheCounterWithTheLevelsCountStraightAway) {
    LevelWorld w;
    w.ui->rescueUI = Hint("Rescue", &w.ui->transform());
    auto* number = engine::GameObject::Create("Number", &w.ui->rescueUI->transform());
    number->AddComponent<engine::RectTransform>();
    auto* label = number->AddComponent<engine::Text>();
    w.ui->rescueNumberUpdate = number->AddComponent<game::UINumberUpdateAndAnim>();
    auto* trigger = engine::GameObject::Create("Start Rescue")->AddComponent<game::StartRescueUI>();
    w.LoadToStartPanel();
    // Set after loading and directly before the trigger, with no frame between, so the label can
    // only have its 2 from the Trigger call.
    w.level->rescueCounter = 2;
    trigger->Trigger();
    EXPECT_TRUE(w.ui->rescueUI->gameObject().activeSelf());
    EXPECT_EQ(label->text, "2");
    trigger->ResetTrigger();
    // Showing needs no frame, but hiding is checked only after one.
    w.Step();
    EXPECT_FALSE(w.ui->rescueUI->gameObject().activeSelf());
}

TEST(SwerveTutorial, FadesInSwervesOnAFigureEightAndSwitchesOffWhenFadedOut) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Swerve");
    auto* handObject = engine::GameObject::Create("Hand", &go->transform());
    auto* hand = handObject->AddComponent<engine::RectTransform>();
    auto* image = handObject->AddComponent<engine::Image>();
    // Switched off before the component is added, so its first activation is the one inside the
    // loop.
    go->SetActive(false);
    auto* swerve = go->AddComponent<game::SwerveTutorial>();
    swerve->handRect = hand;
    swerve->fadeImages = {image};
    swerve->startPos = {100, 200};
    swerve->xScale = 50;
    swerve->yScale = 20;
    swerve->speed = 2;
    // The second round shows that a tutorial that has faded out and switched itself off can be
    // started again from the beginning.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        // Set to full on purpose: the near-zero value after activation then proves that switching
        // on resets the fade.
        image->color.a = 1.0f;
        go->SetActive(true);
        EXPECT_LT(image->color.a, 0.05f);  // from 0, one frame's worth in
        for (int i = 0; i < 15; ++i) rt.Step(1.0 / 60.0);
        // The fade runs at 2 a second: 15 frames give 0.25 x 2 = 0.5. After 35 frames it would be
        // past 1, so the exact 1 checked next shows that it is capped.
        EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
        for (int i = 0; i < 20; ++i) rt.Step(1.0 / 60.0);
        EXPECT_EQ(image->color.a, 1.0f);
        swerve->HideTutorial();
        // 40 frames are 0.67 s, more than the half second a full fade takes, so the alpha must be
        // exactly 0 and the object off.
        for (int i = 0; i < 40; ++i) rt.Step(1.0 / 60.0);
        EXPECT_EQ(image->color.a, 0.0f);
        EXPECT_FALSE(go->activeSelf());
    }
    go->SetActive(true);
    rt.Step(1.0 / 60.0);
    // Read after the step, so it is the same time the hand's position was worked out from.
    const float t = engine::Time::time();
    // Across, the hand makes one swing while it makes two up and down, which draws the eight. At t
    // = pi / 4, for example, x is 100 + 0.707 x 50 = 135.4 and y is 200 - 20 = 180.
    EXPECT_NEAR(hand->anchoredPosition.x, 100 + std::sin(t) * 50, 1e-3f);
    EXPECT_NEAR(hand->anchoredPosition.y, 200 - std::sin(2 * t) * 20, 1e-3f);
}

}  // namespace
