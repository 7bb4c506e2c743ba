/*
 * Checks a panel component that turns the back key into a click on its button and keeps back from
 * leaving the app while the panel is active. BackKeyWorld builds such a panel, counts clicks and
 * injects presses. The flag backButtonLeavesApp is static and shared by all panels, so the tests
 * set it to true before adding the component and then follow how it changes as panels open and
 * close.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/level/BackButtonKey.h"
#include "support/LogCapture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A panel whose back key handler presses a counted button, with back leaving the app by default
// as the game controller sets it at start-up.
struct BackKeyWorld {
    engine::Runtime rt;
    engine::GameObject* panel = nullptr;
    engine::Button* button = nullptr;
    game::BackButtonKey* key = nullptr;
    int clicks = 0;
    engine::Subscription clicked;

    explicit BackKeyWorld(bool buttonOnPanel) {
        engine::Input::Install(rt);
        engine::Input::backButtonLeavesApp = true;
        panel = engine::GameObject::Create("Panel");
        // The button sits either on the panel itself or on a child object.
        auto* buttonObject = buttonOnPanel ? panel : engine::GameObject::Create("Close", &panel->transform());
        button = buttonObject->AddComponent<engine::Button>();
        // The callback captures this, so the world must stay where it was built.
        clicked = button->onClick.Subscribe([this] { ++clicks; });
        key = panel->AddComponent<game::BackButtonKey>();
        // Left unset when the button is on the panel, so the component has to find that one by
        // itself.
        if (!buttonOnPanel) key->backButton = button;
        rt.Step(kStep);
    }
    void PressBack() {
        // The press takes effect in the step that follows, not at once.
        engine::Input::InjectBack();
        rt.Step(kStep);
    }
};

}  // namespace

TEST(BackButtonKey, PressesItsButtonWhileOpenAndLeavesTheAppOnceClosed) {
    for (bool onPanel : {true, false}) {
        SCOPED_TRACE(onPanel ? "button on the panel" : "button set in the field");
        BackKeyWorld w(onPanel);
        EXPECT_FALSE(engine::Input::backButtonLeavesApp);
        w.PressBack();
        EXPECT_EQ(w.clicks, 1);
        EXPECT_FALSE(engine::Input::quitRequested());
        w.rt.Step(kStep);
        EXPECT_EQ(w.clicks, 1);  // one press, one click

        w.panel->SetActive(false);
        // Checked without a step in between: closing the panel gives the flag back immediately.
        EXPECT_TRUE(engine::Input::backButtonLeavesApp);
        w.PressBack();
        EXPECT_EQ(w.clicks, 1);
        EXPECT_TRUE(engine::Input::quitRequested());
    }
}

TEST(BackButtonKey, ABackPressIgnoredByTheButtonLikeATap) {
    BackKeyWorld w(true);
    w.button->interactable = false;
    w.PressBack();
    EXPECT_EQ(w.clicks, 0);
    // The open panel still uses up the press, so a disabled button does not let it through to
    // quitting.
    EXPECT_FALSE(engine::Input::quitRequested());
}

TEST(BackButtonKey, WithoutAButtonWarnsAndStillKeepsTheAppOpen) {
    testing_support::LogCapture log;
    engine::Runtime rt;
    engine::Input::Install(rt);
    engine::Input::backButtonLeavesApp = true;
    engine::GameObject::Create("Panel")->AddComponent<game::BackButtonKey>();
    rt.Step(kStep);
    EXPECT_TRUE(log.HasWarning("BackButtonKey on 'Panel' has no button"));
    engine::Input::InjectBack();
    rt.Step(kStep);
    // With no button there is nothing to click, but the panel holds the flag all the same.
    EXPECT_FALSE(engine::Input::quitRequested());
}

TEST(BackButtonKey, TheAppIsLeftOnlyOnceEveryOpenPanelIsClosed) {
    BackKeyWorld w(true);
    auto* skinMenu = engine::GameObject::Create("Skin Menu");
    skinMenu->AddComponent<engine::Button>();
    skinMenu->AddComponent<game::BackButtonKey>();
    w.rt.Step(kStep);
    // The panel opened first is closed first, so the flag cannot depend on panels closing in
    // reverse order.
    w.panel->SetActive(false);
    EXPECT_FALSE(engine::Input::backButtonLeavesApp);  // the skin menu is still open
    w.PressBack();
    EXPECT_FALSE(engine::Input::quitRequested());
    skinMenu->SetActive(false);
    EXPECT_TRUE(engine::Input::backButtonLeavesApp);
    // Opening a panel again takes the flag back, just as the first opening did.
    w.panel->SetActive(true);
    EXPECT_FALSE(engine::Input::backButtonLeavesApp);
}
