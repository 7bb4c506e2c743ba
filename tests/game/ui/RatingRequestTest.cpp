/*
 * Exercises the request for a rating in two settings: alone, as a routine on a game controller,
 * and inside a campaign after a won level. The star panel waits for an answer; a decline ends the
 * request, while a number of stars leads to a thank-you panel that a tap closes, and five stars
 * also open the store link. RatingWorld flags the end of the routine so tests can tell waiting
 * from finished, and VictoryWorld finds out which panel follows a win. Time advances as tests step
 * frames, so the frame counts must cover the panels' transitions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/DesktopStoreLinks.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CampaignWorld.h"
#include "game/flow/GameControl.h"
#include "game/ui/RatingRequest.h"
#include "game/ui/UIButtonAction.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using game::GameControl;
using game::RatingRequest;
using game::UIControl;
using game::UITransition;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kPanelTime = 0.25f;  // 15 frames

// An inactive panel under the interface with a linear curve.
UITransition* Panel(UIControl* ui, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, &ui->transform());
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* t = o->AddComponent<UITransition>();
    t->transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    t->transitionTime = kPanelTime;
    return t;
}

// The interface with the two rating panels and five stars.
void AddRatingPanels(UIControl* ui) {
    ui->ratingUI_A = Panel(ui, "ratingA");
    ui->ratingUI_B = Panel(ui, "ratingB");
    ui->unlockedColor = {1, 1, 0, 1};
    ui->notRatedColor = {0.4f, 0.4f, 0.4f, 1};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* star = engine::GameObject::Create("star", &ui->ratingUI_A->transform());
        star->AddComponent<engine::RectTransform>();
        ui->stars[static_cast<size_t>(i)] = star->AddComponent<engine::Image>();
    }
}

// The flag is taken by reference and written when the request has finished, possibly many frames
// later, so it must outlive the routine; RatingWorld keeps it as a member.
engine::Routine RunAndMark(bool& ended) {
    co_await RatingRequest::AndroidRateUs();
    ended = true;
}

// The request on its own, run on a game controller without a level manager.
struct RatingWorld {
    // Declared first so that it exists before the members and objects that follow and is destroyed
    // after the other members.
    engine::Runtime rt;
    engine::ScopedService<engine::StoreLinks, engine::DesktopStoreLinks> store;
    UIControl* ui = nullptr;
    GameControl* gc = nullptr;
    bool ended = false;

    RatingWorld() {
        engine::Input::Install(rt);
        ui = engine::GameObject::Create("UI")->AddComponent<UIControl>();
        AddRatingPanels(ui);
        gc = engine::GameObject::Create("Game")->AddComponent<GameControl>();
        gc->googlePlayBundleID = "com.pellowick.game";
    }
    UITransition* A() const { return ui->ratingUI_A.Get(); }
    UITransition* B() const { return ui->ratingUI_B.Get(); }
    void Start() { gc->StartRoutine(RunAndMark(ended)); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    void Tap() {
        // Both halves of the tap are injected before a frame runs, so the panels can react to it
        // from the next Step on.
        engine::Input::InjectDown(10, 10);
        engine::Input::InjectUp(10, 10);
    }
};

TEST(RatingRequest, EachAnswerEndsItsOwnWay) {
    struct Case {
        int rating;
        bool rated;  // alreadyRated afterwards
        bool opensStore;
        bool thanks;  // ratingUI_B shown
    } cases[] = {
        {-1, false, false, false}, {1, true, false, true}, {2, true, false, true},
        {3, true, false, true},    {4, true, false, true}, {5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        RatingWorld w;
        w.Start();
        w.Step();
        EXPECT_TRUE(w.A()->show);
        w.Step(60);
        EXPECT_FALSE(w.ended) << "an unanswered request waits";
        w.ui->RatingButtons(c.rating);
        w.Step(45);  // 0.25 s, the star panel's hide and the thank-you panel's show
        EXPECT_EQ(w.gc->alreadyRated, c.rated);
        EXPECT_FALSE(w.A()->show);
        EXPECT_EQ(w.B()->show, c.thanks);
        EXPECT_EQ(w.store->opened(), c.opensStore
                                         ? std::vector<std::string>{"market://details?id=com.pellowick.game"}
                                         : std::vector<std::string>{});
        // A decline has already finished here, while an answer with stars still waits on its
        // thank-you panel.
        EXPECT_EQ(w.ended, !c.thanks);
        if (!c.thanks) continue;
        w.Step(60);
        EXPECT_FALSE(w.ended) << "the thank-you panel waits for a tap";
        w.Tap();
        w.Step(20);
        EXPECT_FALSE(w.B()->show);
        EXPECT_TRUE(w.ended);
    }
}

// Five stars show the thank-you panel without waiting for it, so a tap in its first frame counts;
// fewer stars wait its show time, and a tap during it is lost.
TEST(RatingRequest, OnlyFiveStarsTakeATapWhileThanksShows) {
    for (int rating : {4, 5}) {
        SCOPED_TRACE(rating);
        RatingWorld w;
        w.Start();
        w.Step(20);
        w.ui->RatingButtons(rating);
        // The limit of about two seconds turns a panel that never shows into a failed assertion
        // instead of an endless loop.
        int frames = 0;
        while (!w.B()->show && frames++ < 120) w.Step();
        ASSERT_TRUE(w.B()->show);
        w.Tap();
        w.Step(40);
        // Forty frames hold both the 15 of showing and the 15 of hiding, so a tap that counted has
        // closed the panel by now.
        EXPECT_EQ(w.ended, rating == 5);
        EXPECT_EQ(w.B()->show, rating != 5);
    }
}

TEST(RatingRequest, AnEarlierDeclineDoesNotAnswerTheNextRequest) {
    RatingWorld w;
    // Leaves the answer of an earlier request in place before starting. If the request did not
    // clear it, the star panel would be dismissed before anyone could tap.
    w.ui->rated = -1;
    w.Start();
    w.Step(60);
    EXPECT_FALSE(w.ended);
    EXPECT_TRUE(w.A()->show);
}

TEST(RatingRequest, WithoutStarsToTapItEndsAsDeclined) {
    RatingWorld w;
    // Without this panel there is nothing to wait for, so the request has to end by itself and
    // leave alreadyRated unset, or the flow behind it would hang.
    w.ui->ratingUI_A = nullptr;
    w.Start();
    w.Step(2);
    EXPECT_TRUE(w.ended);
    EXPECT_FALSE(w.gc->alreadyRated);
}

TEST(RatingRequest, ABadStoreIdentifierOpensNothing) {
    for (const char* id : {"", "com.game; rm -rf ~", "com.game&x=1", "com/../game"}) {
        SCOPED_TRACE(id);
        RatingWorld w;
        w.gc->googlePlayBundleID = id;
        // Capturing starts before the request does, so the refusal is among the lines looked
        // through below.
        testing_support::LogCapture log;
        w.Start();
        w.Step(20);
        w.ui->RatingButtons(5);
        w.Step(45);
        EXPECT_TRUE(w.store->opened().empty());
        bool refused = false;
        for (const auto& line : log.lines)
            refused |=
                line.level == engine::LogLevel::Error && line.text.find("refused") != std::string::npos;
        EXPECT_TRUE(refused);
        // The answer counts even though no link was opened, so the player is still marked as
        // having rated and the thank-you panel still needs its tap.
        EXPECT_TRUE(w.gc->alreadyRated);
        w.Tap();
        w.Step(20);
        EXPECT_TRUE(w.ended) << "the request still ends";
    }
}

TEST(RatingButtons, LightTheStarsUpToTheRating) {
    struct Case {
        int rating;
        int lit;
    } cases[] = {{-1, 0}, {1, 1}, {3, 3}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        RatingWorld w;
        // All five are lit first, so the next call must also put out the stars above its rating:
        // with 3, stars 0 to 2 stay lit and 3 and 4 go back to notRatedColor.
        w.ui->RatingButtons(5);
        w.ui->RatingButtons(c.rating);
        EXPECT_EQ(w.ui->rated, c.rating);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w.ui->stars[static_cast<size_t>(i)]->color,
                      i < c.lit ? w.ui->unlockedColor : w.ui->notRatedColor)
                << "star " << i;
    }
}

TEST(RatingButtons, AStarButtonAnswersWithItsArgument) {
    RatingWorld w;
    engine::GameObject* star = engine::GameObject::Create("star4");
    auto* button = star->AddComponent<engine::Button>();
    auto* action = star->AddComponent<game::UIButtonAction>();
    action->action = game::UIButtonAction::Action::RatingButtons;
    action->argument = 4;
    // Nothing here joins the two components, so the action has to have attached itself to the
    // button before the click is raised.
    w.Step();
    button->onClick.Invoke();
    EXPECT_EQ(w.ui->rated, 4);
}

// The victory of a level with the level manager: the request comes between the tap and the cover.
struct VictoryWorld {
    engine::ScopedService<engine::StoreLinks, engine::DesktopStoreLinks> store;
    game_test::CampaignWorld w{3};
    UIControl* ui = nullptr;

    explicit VictoryWorld(int levelNo) {
        ui = engine::GameObject::Create("UI", nullptr, w.main)->AddComponent<UIControl>();
        AddRatingPanels(ui);
        ui->foregroundPanel = Panel(ui, "foreground");
        w.CreateControllers([levelNo](game::LevelManager& m, game::SkinManager&) {
            m.levelFunnels.push_back(game_test::CyclingFunnel(12, 3));
            m.totalLevelsCompleted = m.highestLevelCompleted = levelNo;
        });
        // EXPECT is used because googletest's fatal assertions return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(w.StepUntilLoaded());
        EXPECT_EQ(w.manager->currentLevelNo, levelNo);
    }
    void Tap() {
        engine::Input::InjectDown(10, 10);
        engine::Input::InjectUp(10, 10);
    }
    // Wins, taps the closing panel and steps until the stars or the cover show; true for the stars.
    bool WinAndTap() {
        GameControl::LevelOutcome(true);
        w.Step(70);
        Tap();
        for (int i = 0; i < 120; ++i) {
            w.Step();
            if (ui->ratingUI_A->show) return true;
            if (ui->foregroundPanel->show) return false;
        }
        // The false returned after this also means the cover, so the failure is recorded
        // separately to keep a stall from passing as not asked.
        ADD_FAILURE() << "neither the stars nor the cover showed";
        return false;
    }
};

TEST(RatingRequestAfterVictory, AskedAfterLevelIndexThreeUntilRated) {
    struct Case {
        const char* name;
        int levelNo;
        bool ratedBefore;
        bool asked;
    } cases[] = {
        {"level index 3", 3, false, true},
        {"level index 2", 2, false, false},
        {"level index 4", 4, false, false},
        {"already rated", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VictoryWorld v(c.levelNo);
        v.w.gc->alreadyRated = c.ratedBefore;
        EXPECT_EQ(v.WinAndTap(), c.asked);
    }
}

TEST(RatingRequestAfterVictory, TheAnswerIsSavedAndTheNextLevelLoads) {
    struct Case {
        int rating;
        bool saved;
    } cases[] = {{-1, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        VictoryWorld v(3);
        ASSERT_TRUE(v.WinAndTap());
        EXPECT_FALSE(v.ui->foregroundPanel->show) << "the cover waits for the request";
        v.ui->RatingButtons(c.rating);
        v.w.Step(70);
        // Stars bring up the thank-you panel, which needs a tap before the cover can come; a
        // decline needs none.
        if (c.saved) {
            v.Tap();
            v.w.Step(20);
        }
        EXPECT_TRUE(v.ui->foregroundPanel->show);
        v.w.Step(30);
        EXPECT_TRUE(v.w.StepUntilLoaded());
        EXPECT_EQ(v.w.manager->currentLevelNo, 4);
        auto saved = v.w.Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->alreadyRated, c.saved);
        // A decline asks again the next time level index 3 is won.
        v.w.manager->currentLevelNo = 3;
        // With the level put back to 3, the rated flag is what decides.
        EXPECT_EQ(RatingRequest::IsDue(), !c.saved);
    }
}

}  // namespace
