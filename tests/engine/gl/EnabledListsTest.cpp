// The lists that drawing and taps walk instead of the scenes, on the real path: a scene
// loaded through the scene manager (by object count, or by a time budget that wakes it a slice a
// frame), then its objects switched off and on and destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gl/SceneFrame.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The length handed to every Step in these tests, one frame at 60 a second.
constexpr double kStep = 1.0 / 60;
// Half of the 540 x 1170 screen that the fixture sets, so a ray here meets the 200 x 100 panel
// well inside its edges.
const Vector2 kScreenCentre{270, 585};

// A crate in front of the origin and a canvas with a panel in the screen's centre.
constexpr const char* kScene = R"({"objects": [
  {"id": "crate", "position": [0, 0, 5], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
  {"id": "ui", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"}]},
  {"id": "panel", "parent": "ui", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"}]}
]})";

// Fixture that writes a one-scene project into a temporary folder, points the content root at it
// and runs a Runtime by hand. Drawn, Hit and Canvases each read one of the lists under test, so a
// test can change an object, step a frame and compare the counts.
struct Lists : ::testing::Test {
    Lists() {
        std::ofstream(folder.path() / "build.json") << R"({"scenes": ["lists.json"]})";
        std::ofstream(folder.path() / "lists.json") << kScene;
        Content::SetRoot(folder.path());
        Screen::SetSize(540, 1170);
    }
    // The content root is shared by the whole process. This body runs before the members are
    // destroyed, so the root is cleared while the folder still exists.
    ~Lists() override { Content::SetRoot({}); }

    // Loads the scene with the given budget (0: by object count), frame by frame.
    Scene* Load(double budgetMs) {
        SceneManager::SetFrameBudget(budgetMs);
        AsyncOperation op = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
        // A wall-clock limit, so a load that never finishes ends the loop instead of hanging the
        // run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!op.isDone() && std::chrono::steady_clock::now() < giveUp) {
            rt.Step(kStep);
            // Nothing of a scene still waking is drawn or hit.
            if (!op.isDone()) {
                EXPECT_EQ(Drawn(), 0u);
                EXPECT_FALSE(Hit());
            }
        }
        // One more frame after the load reports done, so callers start from a scene that has been
        // through a full step awake.
        rt.Step(kStep);
        return op.scene();
    }
    // Gathers into the same SceneFrame each time, so the exact counts expected below rely on a new
    // gather replacing the previous one's meshes.
    size_t Drawn() {
        frame.Gather(rt.time());
        return frame.meshes.size();
    }
    bool Hit() { return UIEventSystem::Raycast(kScreenCentre) != nullptr; }
    size_t Canvases() {
        std::vector<Canvas*> canvases;
        Canvas::GetCanvasesInDrawOrder(canvases);
        return canvases.size();
    }

    // Declared first and therefore destroyed last, after the runtime that loaded its files.
    testing_support::TempFolder folder{"pellowick-lists"};
    Runtime rt;
    SceneFrame frame;
};

}  // namespace

TEST_F(Lists, WhatIsSwitchedOffLeavesTheListsAndComesBackWhenSwitchedOn) {
    // Zero loads by object count; a millionth of a millisecond is used up at once, which spreads
    // the waking over frames and lets Load check the scene half awake.
    for (const double budget : {0.0, 1e-6}) {
        Scene* scene = Load(budget);
        ASSERT_NE(scene, nullptr) << budget;
        GameObject* crate = scene->Find("crate");
        GameObject* ui = scene->Find("ui");
        GameObject* panel = scene->Find("ui/panel");
        ASSERT_TRUE(crate && ui && panel);
        EXPECT_EQ(Drawn(), 1u) << budget;
        EXPECT_TRUE(Hit()) << budget;
        EXPECT_EQ(Canvases(), 1u);

        // One way to switch something off, with what should still be drawn and hit meanwhile. Each
        // is undone before the next, so the cases don't build on each other.
        struct Switch {
            const char* what;
            std::function<void(bool)> set;
            bool drawn, hit;  // while off
        };
        // Objects and components are both switched, since either must take an entry off the lists.
        // The crate's cases leave the tap alone and the interface's cases leave the mesh alone.
        const Switch switches[] = {
            {"crate object", [&](bool on) { crate->SetActive(on); }, false, true},
            {"renderer", [&](bool on) { crate->GetComponent<Renderer>()->SetEnabled(on); }, false, true},
            {"canvas object", [&](bool on) { ui->SetActive(on); }, true, false},
            {"canvas", [&](bool on) { ui->GetComponent<Canvas>()->SetEnabled(on); }, true, false},
            {"panel object", [&](bool on) { panel->SetActive(on); }, true, false},
            {"image", [&](bool on) { panel->GetComponent<Image>()->SetEnabled(on); }, true, false},
        };
        for (const Switch& s : switches) {
            s.set(false);
            rt.Step(kStep);
            EXPECT_EQ(Drawn(), s.drawn ? 1u : 0u) << s.what;
            EXPECT_EQ(Hit(), s.hit) << s.what;
            s.set(true);
            rt.Step(kStep);
            EXPECT_EQ(Drawn(), 1u) << s.what << " on again";
            EXPECT_TRUE(Hit()) << s.what << " on again";
        }
        SceneManager::UnloadSceneAsync(scene);
        // The small budget unloads over several frames, so this steps until the runtime has no
        // scene left, 20 frames at most. The next budget's counts of exactly one need that empty
        // start.
        for (int i = 0; i < 20 && !rt.scenes().empty(); ++i) rt.Step(kStep);
        ASSERT_TRUE(rt.scenes().empty()) << budget;
    }
}

TEST_F(Lists, DestroyedObjectsLeaveEveryList) {
    Scene* scene = Load(0);
    ASSERT_NE(scene, nullptr);
    // Taken before the object is destroyed and afterwards compared only as an address, never
    // followed.
    const Renderer* renderer = scene->Find("crate")->GetComponent<Renderer>();
    Destroy(scene->Find("crate"));
    Destroy(scene->Find("ui"));
    rt.Step(kStep);
    const auto& renderers = Renderer::allEnabled();
    EXPECT_EQ(std::find(renderers.begin(), renderers.end(), renderer), renderers.end());
    EXPECT_EQ(Drawn(), 0u);
    EXPECT_FALSE(Hit());
    EXPECT_EQ(Canvases(), 0u);
}

TEST_F(Lists, AnUnloadGoingOverFramesIsNeitherDrawnNorHit) {
    Scene* scene = Load(0);
    ASSERT_NE(scene, nullptr);
    // Set after the load, so only the unload is spread out.
    SceneManager::SetFrameBudget(1e-6);  // an object a frame
    AsyncOperation op = SceneManager::UnloadSceneAsync(scene);
    rt.Step(kStep);  // the crate sleeps first, the interface after
    // Proves that the checks below see a scene that is still half unloaded. The tap must already
    // miss although the interface has not had its turn to sleep.
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(Drawn(), 0u);
    EXPECT_FALSE(Hit());
    while (!op.isDone()) rt.Step(kStep);
    EXPECT_FALSE(Hit());
    EXPECT_EQ(Canvases(), 0u);
}
