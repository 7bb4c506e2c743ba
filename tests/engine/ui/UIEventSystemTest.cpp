#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;

namespace {

struct Pad {
    Button* button;
    Image* image;
    int clicks = 0;
};

// Two overlapping buttons that count their clicks.
struct ButtonWorld : ui_testing::UiWorld {
    // Screen centre (270, 585) is inside both; `back` reaches 100 further left.
    Pad back = MakeButton("back", {-50, 0}, {300, 100});
    Pad front = MakeButton("front", {0, 0}, {200, 100});
    std::vector<Subscription> subscriptions;

    Pad MakeButton(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = Box(name, position, size, parent)->gameObject();
        return {o.AddComponent<Button>(), o.AddComponent<Image>()};
    }
    void Count(Pad& pad) {
        subscriptions.push_back(pad.button->onClick.Subscribe([&pad] { ++pad.clicks; }));
    }
    ButtonWorld() {
        Count(back);
        Count(front);
    }
    static void Down(Vector2 p) { UIEventSystem::Process({true, true, false, p}); }
    static void Hold(Vector2 p) { UIEventSystem::Process({false, true, false, p}); }
    static void Up(Vector2 p) { UIEventSystem::Process({false, false, true, p}); }
    static void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
};

const Vector2 kOverlap{270, 585};
const Vector2 kBackOnly{140, 585};
const Vector2 kNowhere{270, 100};

struct UIEventSystemTest : ::testing::Test, ButtonWorld {};

}  // namespace

TEST_F(UIEventSystemTest, ATapClicksOnlyTheFrontMostButtonUnderIt) {
    Tap(kOverlap);
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks, 0);
    Tap(kBackOnly);
    EXPECT_EQ(back.clicks, 1);
    Tap(kNowhere);
    EXPECT_EQ(front.clicks + back.clicks, 2);
    // Draw order is hierarchy order: moving the back button last brings it to the front.
    back.button->transform().SetAsLastSibling();
    Tap(kOverlap);
    EXPECT_EQ(back.clicks, 2);
}

TEST(UIEventSystemTableTest, WhatTheFrontButtonsStateLetsThrough) {
    struct Case {
        const char* name;
        std::function<void(ButtonWorld&)> change;
        int frontClicks, backClicks;
    };
    const Case cases[] = {
        {"inactive: not there", [](ButtonWorld& t) { t.front.button->gameObject().SetActive(false); }, 0, 1},
        {"image not a raycast target: taps pass",
         [](ButtonWorld& t) { t.front.image->raycastTarget = false; }, 0, 1},
        {"image disabled: taps pass", [](ButtonWorld& t) { t.front.image->SetEnabled(false); }, 0, 1},
        {"not interactable: it still covers the back one",
         [](ButtonWorld& t) { t.front.button->interactable = false; }, 0, 0},
        {"button component disabled: its image still covers",
         [](ButtonWorld& t) { t.front.button->SetEnabled(false); }, 0, 0},
        {"in a group that is not interactable",
         [](ButtonWorld& t) {
             t.front.button->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         },
         0, 0},
        {"in a group that lets taps through",
         [](ButtonWorld& t) {
             t.front.button->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         0, 1},
        {"in a transparent group that still blocks",
         [](ButtonWorld& t) { t.front.button->gameObject().AddComponent<CanvasGroup>()->alpha = 0; }, 1, 0},
        {"behind a transparent full-screen cover",
         [](ButtonWorld& t) {
             RectTransform* cover = t.Element("cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             cover->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
             cover->gameObject().AddComponent<Image>();
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWorld t;
        c.change(t);
        ButtonWorld::Tap(kOverlap);
        EXPECT_EQ(t.front.clicks, c.frontClicks);
        EXPECT_EQ(t.back.clicks, c.backClicks);
        EXPECT_TRUE(UIEventSystem::touchOnInterface()) << "something of the interface was under it";
    }
}

TEST_F(UIEventSystemTest, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
    Down(kOverlap);
    Hold(kNowhere);
    Up(kBackOnly);
    EXPECT_EQ(front.clicks + back.clicks, 0) << "pressed front, released on back";
    Down(kOverlap);
    Hold(kNowhere);
    Up(kOverlap);
    EXPECT_EQ(front.clicks, 1) << "slid off and back on";
    Down(kNowhere);
    Up(kOverlap);
    EXPECT_EQ(front.clicks, 1) << "pressed on nothing";
    Down(kOverlap);
    front.button->interactable = false;
    Up(kOverlap);
    EXPECT_EQ(front.clicks, 1) << "became non-interactable while held";
}

TEST_F(UIEventSystemTest, ALabelOnAButtonPassesItsTapsToTheButton) {
    GameObject* label = &Box("label", {0, 0}, {50, 20}, &front.button->gameObject())->gameObject();
    label->AddComponent<Text>()->text = "OK";
    Tap(kOverlap);
    EXPECT_EQ(front.clicks, 1);
}

TEST_F(UIEventSystemTest, HigherSortingOrderCanvasesAreInFront) {
    GameObject* overlay = GameObject::Create("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    canvasObject->transform().SetAsLastSibling();  // later in the scene, but sorted behind
    Pad top = MakeButton("top", {0, 0}, {10, 10}, overlay);
    Count(top);
    Tap(kOverlap);
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(front.clicks, 0);
}

TEST_F(UIEventSystemTest, ClickFromCodeActsLikeATap) {
    front.button->Click();
    EXPECT_EQ(front.clicks, 1);
    front.button->interactable = false;
    front.button->Click();
    front.button->interactable = true;
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    front.button->Click();
    canvasObject->GetComponent<CanvasGroup>()->interactable = true;
    front.button->gameObject().SetActive(false);
    front.button->Click();
    EXPECT_EQ(front.clicks, 1);
}

namespace {
// Reads the interface's verdict from Update, as game input would.
class Watcher : public Behaviour {
    ENGINE_COMPONENT(Watcher)
  public:
    std::vector<std::string> seen;
    const int* clicks = nullptr;

  protected:
    void Update() override {
        seen.push_back(std::to_string(*clicks) + (UIEventSystem::touchOnInterface() ? " ui" : " game"));
    }
};
}  // namespace

TEST_F(UIEventSystemTest, InstalledItClicksAtFrameStartAndMarksTheWholeTouch) {
    // Frames 1 to 5: a touch on the front button; frames 6 to 7: a touch on empty space.
    const std::vector<PointerFrame> script = {
        {}, {true, true, false, kOverlap}, {false, true, false, kOverlap}, {false, false, true, kOverlap},
        {}, {true, true, false, kNowhere}, {false, false, true, kNowhere},
    };
    auto source = [&] {
        const size_t f = Time::frameCount() - 1;
        return f < script.size() ? script[f] : PointerFrame{};
    };
    UIEventSystem::Install(rt, source);
    UIEventSystem::Install(rt, source);  // twice: still one pass a frame
    auto* watcher = GameObject::Create("input")->AddComponent<Watcher>();
    watcher->clicks = &front.clicks;
    for (size_t i = 0; i < script.size(); ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"0 game", "0 ui", "0 ui", "1 ui", "1 game", "1 game", "1 game"}));
}
