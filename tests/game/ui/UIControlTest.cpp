#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Pools.h"
#include "game/ui/ScoreRiser.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIProgressIndicator.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using namespace engine;
using game::AlienCounter;
using game::UIControl;
using game::UITransition;
using testing::ElementsAreArray;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct UIWorld {
    Runtime rt;
    UIControl* ui = GameObject::Create("ui")->AddComponent<UIControl>();

    // An inactive panel with a linear curve.
    UITransition* Panel(const char* name, float time,
                        UITransition::WhenTo when = UITransition::WhenTo::Both) {
        GameObject* o = GameObject::Create(name, &ui->transform());
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* t = o->AddComponent<UITransition>();
        t->transitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
        t->transitionTime = time;
        t->whenTo = when;
        return t;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
};

TEST(UIControlInstance, SecondCopyDestroysItself) {
    UIWorld w;
    EXPECT_EQ(UIControl::inst.Get(), w.ui);
    GameObject* second = GameObject::Create("ui copy");
    second->AddComponent<UIControl>();
    Ref<GameObject> secondRef(second);
    w.Steps(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UIControl::inst.Get(), w.ui);
}

TEST(UIControlShowHide, MissingElementLogsAndTakesNoTime) {
    UIWorld w;
    w.Steps(1);
    struct Case {
        const char* what;
        float (*op)(const Ref<UITransition>&);
    };
    const Case cases[] = {{"show", UIControl::ShowUIElement},
                          {"hide", UIControl::HideUIElement},
                          {"hide after frame", UIControl::HideUIElementAfterFrame}};
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(c.op(nullptr), 0.0f) << c.what;
        EXPECT_TRUE(log.HasWarning("ui is null")) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

TEST(UIControlShowHide, ReturnsTheWholeTreesTime) {
    UIWorld w;
    UITransition* panel = w.Panel("panel", 0.5f);
    UITransition* button = w.Panel("button", 0.25f);
    UITransition* badge = w.Panel("badge", 0.75f);
    button->startDelay = 0.25f;
    button->childTransitions = {badge};
    panel->childTransitions = {button};
    EXPECT_FLOAT_EQ(UIControl::ShowUIElement(panel), 1.75f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    w.Steps(120);
    EXPECT_TRUE(badge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(UIControl::HideUIElement(panel), 1.5f);
    w.Steps(60 + 29);  // 1.48 s: the panel itself is still shrinking
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(badge->gameObject().activeSelf());
    w.Steps(3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST(UIControlShowHide, HideAfterFrameStartsNextFrameAndCountsThisFrame) {
    UIWorld w;
    UITransition* hint = w.Panel("hint", 0.0f);
    UIControl::ShowUIElement(hint);
    w.Steps(2);
    ASSERT_TRUE(hint->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(UIControl::HideUIElementAfterFrame(hint), Time::deltaTime());
    EXPECT_TRUE(hint->gameObject().activeSelf());
    w.Steps(1);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST(UIControlShowHide, PopUpStaysForItsDuration) {
    UIWorld w;
    w.ui->popUpDuration = 0.5f;
    UITransition* toast = w.Panel("toast", 0.1f, UITransition::WhenTo::Show);
    UIControl::PopUpTransition(toast);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    w.Steps(29);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    w.Steps(2);  // past 0.5 s: the hide is instant for this toast
    EXPECT_FALSE(toast->gameObject().activeSelf());
}

// Counter icons made shown, with the given check orders.
std::vector<UITransition*> MakeCounters(UIWorld& w, std::initializer_list<int> orders) {
    std::vector<UITransition*> checks;
    int i = 0;
    for (int order : orders) {
        UITransition* alien = w.Panel("alien", 0.0f);
        UITransition* check = w.Panel("check", 0.0f);
        alien->gameObject().SetActive(true);
        w.ui->alienCounters.emplace_back(alien, check, order);
        checks.push_back(check);
        ++i;
    }
    return checks;
}

TEST(UIControlAlienCounter, OrderOfCheckMarks) {
    struct Case {
        const char* what;
        std::vector<int> orders;
        int aliens;
        std::vector<int> counterOrder;
        std::vector<bool> aliensShown;
    };
    const Case cases[] = {
        {"orders pick the slots", {2, 0, 1}, 3, {1, 2, 0}, {true, true, true}},
        {"none", {2, 0, 1}, 0, {}, {false, false, false}},
        {"more aliens than icons", {0, 1, 2}, 5, {0, 1, 2}, {true, true, true}},
        {"fewer aliens than icons", {0, 1, 2}, 2, {0, 1}, {true, true, false}},
        {"a tie picks the later icon", {1, 1, 0}, 3, {2, 1}, {true, true, true}},
    };
    for (const Case& c : cases) {
        UIWorld w;
        auto parent = GameObject::Create("counters");
        parent->SetActive(false);
        w.ui->counterParent = parent;
        MakeCounters(w, {c.orders[0], c.orders[1], c.orders[2]});
        UIControl::SetAlienCounter(c.aliens);
        EXPECT_TRUE(parent->activeSelf()) << c.what;
        EXPECT_THAT(w.ui->counterOrder, ElementsAreArray(c.counterOrder)) << c.what;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(w.ui->alienCounters[i].alien->gameObject().activeSelf(), c.aliensShown[i])
                << c.what << i;
    }
}

TEST(UIControlAlienCounter, IconStillHidingTakesNoCheckMark) {
    UIWorld w;
    MakeCounters(w, {1, 2, 0});
    for (auto& c : w.ui->alienCounters) c.alien->transitionTime = 0.5f;  // icon 2 shrinks over frames
    UIControl::SetAlienCounter(3);
    UIControl::SetAlienCounter(2);
    EXPECT_TRUE(w.ui->alienCounters[2].alien->gameObject().activeSelf());
    EXPECT_THAT(w.ui->counterOrder, ElementsAreArray({0, 1}));
}

TEST(UIControlAlienCounter, ChecksMarkTheAliensFound) {
    UIWorld w;
    std::vector<UITransition*> checks = MakeCounters(w, {2, 0, 1});  // counterOrder (1, 2, 0)
    UIControl::SetAlienCounter(3);
    struct Case {
        int aliensLeft;
        std::vector<bool> checked;  // by counter index
    };
    const Case cases[] = {
        {3, {false, false, false}}, {2, {true, false, false}},  {1, {true, false, true}},
        {0, {true, true, true}},    {3, {false, false, false}},
    };
    for (const Case& c : cases) {
        UIControl::UpdateAlienCounter(c.aliensLeft);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(checks[i]->gameObject().activeSelf(), c.checked[i]) << c.aliensLeft;
    }
    UIControl::SetAlienCounter(0);
    for (UITransition* check : checks) check->gameObject().SetActive(false);
    UIControl::UpdateAlienCounter(0);
    for (UITransition* check : checks) EXPECT_FALSE(check->gameObject().activeSelf());
}

TEST(UIControlButtons, StartLevelIsSerialisedByTheBusyFlag) {
    UIWorld w;
    UITransition* start = w.Panel("levelStartUI", 0.5f);
    UITransition* zones = w.Panel("selectTimeZoneButton", 0.0f);
    w.ui->levelStartUI = start;
    w.ui->selectTimeZoneButton = zones;
    UIControl::ShowUIElement(start);
    UIControl::ShowUIElement(zones);
    w.Steps(40);

    w.ui->StartLevel();
    EXPECT_TRUE(w.ui->UIManagerBusy());
    EXPECT_FALSE(zones->gameObject().activeSelf());
    zones->gameObject().SetActive(true);
    w.ui->StartLevel();  // ignored while the first press runs
    EXPECT_TRUE(zones->gameObject().activeSelf());
    w.Steps(29);
    EXPECT_TRUE(w.ui->UIManagerBusy());
    w.Steps(1);  // levelStartUI's hide time is over
    EXPECT_FALSE(w.ui->UIManagerBusy());
    EXPECT_FALSE(start->gameObject().activeSelf());
    w.ui->StartLevel();
    EXPECT_FALSE(zones->gameObject().activeSelf());
}

TEST(UIControlProgress, MarkersAndGlowsFollowProgress) {
    struct Case {
        int progress;
        bool glow;
    };
    const Case cases[] = {{0, false}, {5, false}, {6, true}};
    for (const Case& c : cases) {
        UIWorld w;
        auto* marker = GameObject::Create("marker")->AddComponent<game::UIProgressIndicator>();
        GameObject* glow = GameObject::Create("glow");
        glow->SetActive(!c.glow);
        w.ui->uiProgressIndicators = {marker, nullptr};
        w.ui->nextZoneGlow = {glow, nullptr};
        UIControl::SetProgressIndicators(c.progress, 1);
        EXPECT_EQ(marker->currentPosition, c.progress);
        EXPECT_EQ(glow->activeSelf(), c.glow) << c.progress;
    }
}

}  // namespace

namespace {

TEST(UIControlLabels, BackdropColourAndDistrictName) {
    UIWorld w;
    UIControl::SetBackgroundColor({1, 0, 0, 1});  // no backdrop: nothing happens
    w.ui->UpdateDistrictName("Cairo");
    auto* image = GameObject::Create("backdrop")->AddComponent<Image>();
    auto* label = GameObject::Create("district")->AddComponent<Text>();
    w.ui->backGroundImage = image;
    w.ui->districtNameText = label;
    UIControl::SetBackgroundColor({0.1f, 0.2f, 0.3f, 0.5f});
    w.ui->UpdateDistrictName("Cairo");
    EXPECT_EQ(image->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(label->text, "Cairo");
}

}  // namespace

namespace {

TEST(UIControlMissRiser, RisesFromTheTouchInInterfaceUnitsAndReturnsToThePool) {
    UIWorld w;
    Screen::SetSize(1080, 2340);  // twice the interface's 540 x 1170 units
    w.ui->gameObject().AddComponent<Canvas>();
    w.ui->rect = w.ui->gameObject().AddComponent<RectTransform>();

    GameObject* prefab = GameObject::Create("riser template");
    prefab->SetActive(false);
    prefab->AddComponent<RectTransform>();
    prefab->AddComponent<Text>();
    prefab->AddComponent<game::ScoreRiser>()->riseTime = 0.25f;
    GameObject* poolsObject = GameObject::Create("pools");
    poolsObject->SetActive(false);
    poolsObject->AddComponent<game::Pools>()->missRiserPrefab = prefab->GetComponent<game::ScoreRiser>();
    poolsObject->SetActive(true);

    w.ui->MissRiser({540, 234});
    ASSERT_EQ(w.ui->transform().childCount(), 1u);
    GameObject& riser = w.ui->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(riser.activeSelf());
    EXPECT_EQ(riser.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(270, 117));
    EXPECT_EQ(riser.GetComponent<Text>()->text, "Miss");
    EXPECT_EQ(riser.GetComponent<Text>()->fontSize, 64.0f);
    w.Steps(16);
    EXPECT_FALSE(riser.activeSelf());
    EXPECT_EQ(game::Pools::missRiserPool->CountInactive(), 1u);
    w.ui->MissRiser({0, 0});  // the same riser again, rising anew
    EXPECT_TRUE(riser.activeSelf());
    EXPECT_EQ(w.ui->transform().childCount(), 1u);
    w.Steps(1);
    EXPECT_GT(riser.GetComponent<RectTransform>()->anchoredPosition.y, 0.0f);
    Screen::SetSize(540, 1170);
}

}  // namespace
