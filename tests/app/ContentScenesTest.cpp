// The authored main scene and the flow-test level, loaded from content/ as the game loads them
// and played headless through real taps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlatformSetup.h"
#include "engine/base/EnumInfo.h"
#include "engine/base/Subscription.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Validate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/ChangeTool.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"
#include "game/triggers/TriggerWaypoint.h"
#include "game/ui/UIControl.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
const std::string kContent = PELLOWICK_SOURCE_DIR "/content";

// The flow-test level holds no tools: a tap while scanning has no scanner to move.
const std::vector<std::string> kExpectedProblems = {
    "GameControl.CurrentLevel.levelScanner is null on level_flow"};

// Inactive objects too, unlike Scene::Find.
engine::GameObject* Named(const engine::Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

engine::Vector2 ScreenCentre(const engine::GameObject& element) {
    std::array<engine::Vector2, 4> corners{};
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect || !rect->GetScreenCorners(corners)) return engine::Vector2(-1.0f);
    return (corners[0] + corners[2]) * 0.5f;
}

struct Event {
    double time;
    std::string what;
};

// The main scene at load index 1, whose level manager loads the funnel's first level (the
// flow-test level unless told, scene number 1 at load index 2) on top, as the game holds them
// after the splash.
// Each frame notes mode and section changes and where the rig stands or leaves a route node.
struct ContentWorld {
    testing_support::TempDataFolder data;  // the game saves as it goes
    testing_support::LogCapture log;
    engine::Runtime rt;
    engine::Scene* main = nullptr;
    engine::Scene* level = nullptr;
    game::LevelControl* levelControl = nullptr;
    game::PlayerCharacter* player = nullptr;
    engine::GameObject* startButton = nullptr;
    int startClicks = 0;
    std::vector<Event> trace;
    engine::Subscription startWiring;

    explicit ContentWorld(const std::string& inputFile = "", int sceneNumber = 1) {
        EXPECT_TRUE(app::InstallPlatform(rt, inputFile));
        engine::Content::SetRoot(kContent);
        main = engine::SceneManager::LoadScene(1);
        if (!main) return;
        // The shipped funnel plays the people levels; this world plays the flow-test level.
        if (game::LevelManager* manager = game::GameControl::levelManager.Get())
            manager->levelFunnels.at(0).sceneNumbers = {sceneNumber};
        for (int frame = 0; frame < 600 && !level; ++frame) {
            rt.Step(kStep);
            engine::Scene* s = engine::SceneManager::GetSceneByBuildIndex(sceneNumber + 1);
            if (s && s->isLoaded()) level = s;
        }
        if (!level) return;
        for (const auto& o : level->objects())
            if (auto* control = o->GetComponent<game::LevelControl>()) levelControl = control;
        player = Named(*level, "Player")->GetComponent<game::PlayerCharacter>();
        startButton = Named(*main, "Start Button");
        for (const auto& o : level->objects()) {
            const engine::Transform* parent = o->transform().parent();
            if (parent && parent->gameObject().name() == "Route") nodes.push_back(o.get());
        }
        // Counts the clicks; the scene's own binding (UIButtonAction) starts the level.
        startWiring =
            startButton->GetComponent<engine::Button>()->onClick.Subscribe([this] { ++startClicks; });
    }

    bool loaded() const { return levelControl && player && startButton; }

    void Step() {
        rt.Step(kStep);
        const auto mode = game::GameControl::CurrentMode();
        if (mode != lastMode) Note("mode " + std::string(engine::EnumName(mode)));
        lastMode = mode;
        if (levelControl->currentSection() != lastSection)
            Note("section " + std::to_string(levelControl->currentSection()));
        lastSection = levelControl->currentSection();
        engine::GameObject* at = nullptr;
        for (engine::GameObject* node : nodes)
            if (glm::distance(node->transform().position(), player->transform().position()) < 1e-4f)
                at = node;
        if (at != standingAt) {
            if (standingAt) Note("leaves " + standingAt->name());
            if (at) Note("at " + at->name());
        }
        standingAt = at;
    }

    // Steps until `done` holds; false after `seconds` without it.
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

    void Tap(engine::Vector2 at) {
        engine::Input::InjectDown(at.x, at.y);
        Step();
        engine::Input::InjectUp(at.x, at.y);
        Step();
    }

    // The frame that noted `what` (the first such), or -1.
    double TimeOf(const std::string& what) const {
        for (const Event& e : trace)
            if (e.what == what) return e.time;
        return -1.0;
    }

    engine::GameObject* Node(std::string_view name) const {
        for (engine::GameObject* node : nodes)
            if (node->name() == name) return node;
        return nullptr;
    }

    bool Shown(std::string_view name) const {
        const engine::GameObject* o = Named(*main, name);
        return o && o->activeInHierarchy();
    }

    std::vector<std::string> UnexpectedProblems() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines) {
            if (line.level == engine::LogLevel::Info) continue;
            bool expected = false;
            for (const std::string& e : kExpectedProblems) expected |= line.text == e;
            if (!expected) out.push_back(line.text);
        }
        return out;
    }

  private:
    void Note(std::string what) { trace.push_back({rt.time(), std::move(what)}); }

    std::vector<engine::GameObject*> nodes;
    game::GameMode lastMode = game::GameMode::Finished;
    int lastSection = 0;
    engine::GameObject* standingAt = nullptr;
};

// A span between two noted frames: a "leaves" frame already holds the first step of the ride, and
// waits end on frame boundaries, so a span may read a frame short or a few frames long.
void ExpectSeconds(double actual, double seconds, const char* what) {
    EXPECT_GE(actual, seconds - kStep - 1e-6) << what;
    EXPECT_LE(actual, seconds + 4 * kStep) << what;
}

std::vector<std::string> Whats(const std::vector<Event>& trace) {
    std::vector<std::string> out;
    for (const Event& e : trace) out.push_back(e.what);
    return out;
}

TEST(ContentScenes, AuthoredFilesValidate) {
    for (const char* file : {"scenes/main.json", "scenes/level_flow.json", "templates/miss_riser.json"}) {
        std::ostringstream out;
        EXPECT_EQ(engine::ValidateContent(kContent + "/" + file, out), 0) << out.str();
    }
}

TEST(ContentScenes, TapStartTimelinePressesTheStartButton) {
    ContentWorld w(
        (std::filesystem::path(PELLOWICK_SOURCE_DIR) / "tests" / "app" / "input" / "tap_start.json")
            .string());
    ASSERT_TRUE(w.loaded());
    w.StepFor(2.0);
    EXPECT_EQ(w.startClicks, 0);
    EXPECT_TRUE(w.Shown("Start Button"));
    w.StepFor(0.2);
    EXPECT_EQ(w.startClicks, 1);
    ASSERT_TRUE(w.StepUntil([&] { return w.TimeOf("leaves S0 Start") > 0; }, 3.0));
    EXPECT_FALSE(w.Shown("Level Start Panel"));
}

// No people live in the level yet, so nothing reports a section's last alien dying; after each
// section's first tap the test makes that report (CheckAliensLeft(false)) in their place.
TEST(ContentScenes, FlowLevelRidesEverySectionFromTheStartButton) {
    ContentWorld w;
    ASSERT_TRUE(w.loaded());
    auto* streetGate = Named(*w.level, "Street Gate")->GetComponent<game::TriggerWaypoint>();
    auto* yardGate = Named(*w.level, "Yard Gate")->GetComponent<game::TriggerWaypoint>();

    // Loading: the level takes its own camera and lighting and is set up at section 0.
    w.StepFor(0.5);
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::StopControls);
    EXPECT_FALSE(Named(*w.main, "Default Camera")->activeSelf());
    EXPECT_FALSE(Named(*w.main, "Default Lighting")->activeSelf());
    EXPECT_EQ(engine::Camera::main(), Named(*w.level, "MainCamera")->GetComponent<engine::Camera>());
    EXPECT_FALSE(Named(*w.level, "Route Preview")->activeSelf());  // section 0's deactivateOnStart
    EXPECT_TRUE(Named(*w.level, "Street Barrier")->activeSelf());  // later sections' lists wait
    EXPECT_FALSE(streetGate->triggered());  // its section-start opening is delayed by a second
    ASSERT_TRUE(
        w.StepUntil([&] { return w.Shown("Start Button") && ScreenCentre(*w.startButton).x > 0; }, 3.0));
    EXPECT_FALSE(w.Shown("Foreground Panel"));
    EXPECT_FALSE(w.Shown("Loading Message"));
    EXPECT_TRUE(w.StepUntil([&] { return streetGate->triggered(); }, 1.0));

    w.Tap(ScreenCentre(*w.startButton));
    ASSERT_EQ(w.startClicks, 1);
    const double clicked = w.rt.time();

    // Section 0: the start panel hides, then the ride; the street gate is already open.
    ASSERT_TRUE(
        w.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::Scanning; }, 10.0));
    EXPECT_TRUE(w.Shown("Find Aliens Hint"));
    // The panel's hide (0.2 s after its buttons' 0.15 s), then the start waypoint's moveDelay.
    ExpectSeconds(w.TimeOf("leaves S0 Start") - clicked, 0.35 + 0.5, "start");
    ExpectSeconds(w.TimeOf("at S0 Street") - w.TimeOf("leaves S0 Start"), 2.0, "6 units at 3");
    ExpectSeconds(w.TimeOf("at S0 Lookout") - w.TimeOf("leaves S0 Street"), 2.0, "3 units at 1.5");
    const engine::Transform& lookout = w.Node("S0 Lookout")->transform();
    EXPECT_NEAR(std::abs(glm::dot(w.player->transform().rotation(), lookout.rotation())), 1.0f, 1e-5f);
    // The lookout's view turns through north, from 300 to 60 degrees.
    for (int i = 0; i < 30; ++i) w.player->RotateViewKeyboard(1.0f);
    EXPECT_NEAR(w.player->transform().eulerAngles().y, 60.0f, 1e-3f);

    const engine::Vector2 middle(270.0f, 600.0f);
    for (int section = 0; section < 3; ++section) {
        w.Tap(middle);
        ASSERT_TRUE(game::GameControl::InitialTouch()) << "section " << section;
        EXPECT_FALSE(w.Shown("Find Aliens Hint"));
        w.levelControl->CheckAliensLeft(false);
        if (section == 2) break;
        ASSERT_TRUE(
            w.StepUntil([] { return game::GameControl::CurrentMode() == game::GameMode::Scanning; }, 10.0))
            << "section " << section + 1;
    }
    w.Step();

    const std::vector<std::string> expected = {
        "at S0 Start",      "mode StopControls",  // placed, then the start panel
        "leaves S0 Start",  "at S0 Street",      "leaves S0 Street",    "at S0 Lookout",
        "mode Scanning",    "mode Finished",     "leaves S0 Lookout",   "at S0 Rescue",  // the rescue ride
        "section 1",        "leaves S0 Rescue",  "at S1 Yard Entrance", "leaves S1 Yard Entrance",
        "at S1 Gate",       "leaves S1 Gate",    "at S1 Yard",          "mode Scanning",
        "mode Finished",    "section 2",         "leaves S1 Yard",      "at S2 Stairs",
        "leaves S2 Stairs", "at S2 Tower",       "mode Scanning",       "mode Finished",
        "section 3",  // the last section won: the level's outcome
    };
    EXPECT_EQ(Whats(w.trace), expected);
    // The yard gate opens two seconds after the entrance; the ride, one second on, waits for it.
    ExpectSeconds(w.TimeOf("at S1 Gate") - w.TimeOf("at S1 Yard Entrance"), 1.0, "to the gate");
    ExpectSeconds(w.TimeOf("leaves S1 Gate") - w.TimeOf("at S1 Yard Entrance"), 2.0, "the gate's opening");
    EXPECT_TRUE(yardGate->triggered());
    ExpectSeconds(w.TimeOf("leaves S0 Rescue") - w.TimeOf("at S0 Rescue"), 0.5, "the rescue's moveDelay");
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::Finished);
    EXPECT_EQ(w.UnexpectedProblems(), std::vector<std::string>{});
}

}  // namespace

// The shipped levels author their tool-change button active; it is set up all the same when the
// first ride starts: the chosen skins replace the authored tools, and an action level keeps the
// scanner away and shows no button.
TEST(ContentScenes, ShippedLevelsSetTheirToolsUpWhenTheFirstRideStarts) {
    for (const bool action : {false, true}) {
        SCOPED_TRACE(action ? "level_action" : "level_scan");
        ContentWorld w("", action ? 3 : 2);
        ASSERT_TRUE(w.loaded());
        const engine::Ref<game::Gun> authoredGun = w.levelControl->levelGun;
        const engine::Ref<game::Scanner> authoredScanner = w.levelControl->levelScanner;
        ASSERT_TRUE(authoredGun && authoredScanner);
        ASSERT_TRUE(
            w.StepUntil([&] { return w.Shown("Start Button") && ScreenCentre(*w.startButton).x > 0; }, 5.0));
        w.StepFor(0.5);
        EXPECT_FALSE(w.levelControl->changeTool->gameObject().activeSelf());  // waits for the ride
        w.Tap(ScreenCentre(*w.startButton));
        w.StepFor(1.0);

        const game::ChangeTool* button = w.levelControl->changeTool.Get();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->gameObject().activeSelf());
        EXPECT_FALSE(authoredGun);
        EXPECT_FALSE(authoredScanner);
        ASSERT_TRUE(w.levelControl->levelGun && w.levelControl->levelScanner);
        EXPECT_EQ(w.levelControl->levelScanner->gameObject().activeSelf(), !action);
        if (action) {
            EXPECT_EQ(button->transform().localScale(), engine::Vector3(0.0f));
        } else {
            EXPECT_NE(button->transform().localScale(), engine::Vector3(0.0f));
        }
        // A tap where the button sits reaches it only where it shows.
        const engine::Vector3 at = button->transform().position();
        const engine::Vector3 eye = w.levelControl->levelCamera->transform().position();
        engine::RaycastHit hit;
        EXPECT_EQ(engine::Physics::Raycast(eye, glm::normalize(at - eye), hit, 10.0f,
                                           1 << game::Constants::layerToolChange,
                                           engine::QueryTriggerInteraction::Collide),
                  !action);
    }
}
