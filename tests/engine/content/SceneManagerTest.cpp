/*
 * Drives SceneManager one frame at a time and checks in which frame a load or unload advances,
 * wakes objects and reports done. An AsyncOperation is only a handle to watch and hold; the work
 * happens inside Runtime::Step, so nothing moves until a test steps. Expected frames are counted
 * by hand from the request, and the Journal's "@frame" suffixes confirm them. Work is limited by a
 * number of objects per frame or by a time budget, and both ways are covered, the last test
 * comparing them. Fixture tests read a fixed set of scenes; the others write their own build list.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "ContentFolder.h"
#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace content_test;
using testing::ElementsAre;
using testing::FloatEq;
using testing_support::LogCapture;

namespace {

// Frame length in seconds passed to each step. The tests count steps, not elapsed time.
constexpr double kStep = 1.0 / 60;

// Points Content at the fixture scenes. Their load indexes are used as bare numbers below: 0 is
// splash, 1 main, 2 level_a with five objects a1 to a5, and 3 level_b.
struct SceneManagerTest : ::testing::Test {
    SceneManagerTest() {
        Journal().clear();
        // The macro has to expand to a string literal, since it is joined to the path by placing
        // the two side by side.
        Content::SetRoot(PELLOWICK_SOURCE_DIR "/tests/engine/content/fixtures");
    }
    // The content root outlives the fixture, so it is reset here for later tests. The body runs
    // before the rt member is destroyed.
    ~SceneManagerTest() override { Content::SetRoot({}); }
    // The main scene, loaded and past its first frame.
    Scene* StartMain() {
        // Loads at once, in frame 0. The step then runs frame 1, where its behaviours start, and
        // clearing the journal hides all of that. Tests that begin here therefore see their next
        // step as frame 2.
        Scene* main = SceneManager::LoadScene(1);
        rt.Step(kStep);
        Journal().clear();
        return main;
    }
    Runtime rt;
};

// Matches a whole line, frame suffix included, for tests that care about one call and not about
// the full order.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// Follows a load through its stages: requested, read, partly built, awake. The scene can be looked
// up while it is being built, but counts as loaded only once it has woken.
TEST_F(SceneManagerTest, AdditiveLoadBuildsOverFramesAndWakesAtTheEnd) {
    Scene* main = StartMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    // Small enough to spread five objects over three frames; the default would build them in one.
    SceneManager::SetObjectsPerFrame(2);
    AsyncOperation op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(op.progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);

    // Frame 2 reads the file; frames 3, 4 and 5 build 2, 2 and 1 of its 5 objects.
    const float expected[] = {0.9f * 1 / 6, 0.9f * 3 / 6, 0.9f * 5 / 6};
    for (float progress : expected) {
        rt.Step(kStep);
        EXPECT_THAT(op.progress(), FloatEq(progress));
        EXPECT_FALSE(op.isDone());
    }
    Scene* level = SceneManager::GetSceneByBuildIndex(2);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->isLoaded());
    // Frames 3 and 4 built two objects each, and a5 is still to come.
    EXPECT_EQ(level->objects().size(), 4u);
    EXPECT_TRUE(Journal().empty());  // built objects sleep

    // Frame 5 builds the last object and, with nothing holding the load, wakes the scene in the
    // same frame.
    rt.Step(kStep);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(op.scene(), level);
    EXPECT_TRUE(level->isLoaded());
    // An additive load leaves the active scene alone; a caller has to switch explicitly, as the
    // Loader below does.
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    // a4 exists but has no Lamp, so it leaves no line.
    EXPECT_THAT(Journal(), ElementsAre("a1.Awake@5", "a1.OnEnable@5", "a2.Awake@5", "a2.OnEnable@5",
                                       "a3.Awake@5", "a3.OnEnable@5", "a5.Awake@5", "a5.OnEnable@5"));
    // a1 wakes first and its target a5 was built last, so finding the target during Awake shows
    // that waking waited for the whole scene.
    EXPECT_EQ(level->Find("a1")->GetComponent<Lamp>()->targetAtAwake, "a5");
    rt.Step(kStep);
    EXPECT_TRUE(Has(Journal(), "a1.Start@6"));
}

namespace {
// Loads a level the way a game sequence does: start, then poll once a frame.
struct Loader : Behaviour {
    ENGINE_COMPONENT(Loader)
    uint64_t doneInFrame = 0;
    // The operation is a local of the coroutine and lives across the waits. It is checked before
    // each wait, so a load that is already done would not cost a frame.
    Routine LoadLevel() {
        AsyncOperation op = SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive);
        while (!op.isDone()) co_await NextFrame();
        doneInFrame = Time::frameCount();
        SceneManager::SetActiveScene(op.scene());
    }
};
}  // namespace

TEST_F(SceneManagerTest, SequencePollingALoadSeesItDoneTheFrameAfterItWakes) {
    Scene* main = StartMain();
    // Placed in the main scene, which an additive load keeps, so the routine is not destroyed
    // along with its owner halfway through.
    auto* loader = GameObject::Create("loader", nullptr, main)->AddComponent<Loader>();
    loader->StartRoutine(loader->LoadLevel());  // frame 1, after it ended
    // Level_b is read in frame 2, then built and woken in frame 3. That happens after the routine
    // has polled, so the routine sees it done in frame 4, the same frame in which b1 starts.
    for (int frame = 2; frame <= 4; ++frame) rt.Step(kStep);
    EXPECT_THAT(Journal(), ElementsAre("b1.Awake@3", "b1.OnEnable@3", "b1.Start@4"));
    EXPECT_EQ(loader->doneInFrame, 4u);
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByBuildIndex(3));
}

// Holding activation separates building from switching. The new scene is fully built, yet the old
// one stays active and keeps running until the hold is lifted.
TEST_F(SceneManagerTest, HeldSingleLoadStopsAtNinetyPercentUntilAllowed) {
    Scene* splash = SceneManager::LoadScene(0);
    ASSERT_EQ(SceneManager::GetActiveScene(), splash);
    // Without a mode the load is a single one, so it replaces the splash scene instead of joining
    // it.
    AsyncOperation op = SceneManager::LoadSceneAsync(1);
    op.SetAllowSceneActivation(false);
    // More frames than reading and building two objects need, so the load is really waiting and
    // not just slow.
    for (int frame = 1; frame <= 6; ++frame) rt.Step(kStep);
    EXPECT_EQ(op.progress(), 0.9f);  // exactly: waiters compare against it
    EXPECT_FALSE(op.isDone());
    Scene* main = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->objects().size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene(), splash);
    EXPECT_THAT(Journal(), ElementsAre("splash.Awake@0", "splash.OnEnable@0", "splash.Start@1"));

    Journal().clear();
    op.SetAllowSceneActivation(true);
    // Releasing takes two frames. In this one the splash can no longer be found by index, but its
    // objects have not been destroyed yet, so the journal stays empty.
    rt.Step(kStep);  // frame 7: the splash scene is let go at the end
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), nullptr);
    EXPECT_TRUE(Journal().empty());
    rt.Step(kStep);  // frame 8: the splash goes in step 7, the main scene wakes in step 8
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    EXPECT_EQ(op.scene(), main);
    // The old scene's OnDestroy comes before the first Awake of the new one, so the new objects do
    // not wake beside the old.
    EXPECT_THAT(Journal(), ElementsAre("splash.OnDestroy@8", "ui.Awake@8", "ui.OnEnable@8", "ctl.Awake@8",
                                       "ctl.OnEnable@8"));
    // Templates are not scenes of the build: they stay.
    GameObject* marker = main->Find("ui")->GetComponent<Lamp>()->target.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "marker");
    for (const auto& s : rt.scenes()) EXPECT_NE(s->name(), "splash");
}

// The second load is ready but may not overtake the first, which is held. Scenes that rely on an
// earlier one being awake can count on the request order.
TEST_F(SceneManagerTest, AdditiveLoadsActivateInRequestOrder) {
    StartMain();
    AsyncOperation first = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    AsyncOperation second = SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive);
    first.SetAllowSceneActivation(false);
    for (int frame = 2; frame <= 5; ++frame) rt.Step(kStep);
    EXPECT_EQ(first.progress(), 0.9f);
    EXPECT_EQ(second.progress(), 0.9f);
    EXPECT_FALSE(second.isDone());  // waits for the earlier load
    EXPECT_TRUE(Journal().empty());

    first.SetAllowSceneActivation(true);
    // One step wakes both scenes, the first one completely before the second begins.
    rt.Step(kStep);
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(second.isDone());
    EXPECT_THAT(Journal(),
                ElementsAre("a1.Awake@6", "a1.OnEnable@6", "a2.Awake@6", "a2.OnEnable@6", "a3.Awake@6",
                            "a3.OnEnable@6", "a5.Awake@6", "a5.OnEnable@6", "b1.Awake@6", "b1.OnEnable@6"));
    std::vector<std::string> order;
    for (const auto& s : rt.scenes()) order.push_back(s->name());
    // The main scene's template was read, and its scene made, before the main scene.
    EXPECT_THAT(order, ElementsAre("templates/marker.json", "main", "level_a", "level_b"));
}

TEST_F(SceneManagerTest, UnloadCompletesAtTheEndOfTheFrame) {
    StartMain();
    // Loaded in frame 1 and started in frame 2 by the step below, so the unload is tested on a
    // scene that is already running.
    Scene* level = SceneManager::LoadScene(3, LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    rt.Step(kStep);
    Journal().clear();
    AsyncOperation op = SceneManager::UnloadSceneAsync(3);
    // The request takes effect for lookups immediately, while the objects remain until the next
    // frame ends. The level pointer is read here because the following step destroys the scene.
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(3), nullptr);
    EXPECT_FALSE(level->isLoaded());
    EXPECT_FALSE(op.isDone());
    rt.Step(kStep);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    // A finished unload has no scene to hand out, which is not a failure.
    EXPECT_EQ(op.scene(), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("b1.OnDestroy@3"));
}

TEST_F(SceneManagerTest, UnloadingASceneStillLoadingStopsItsLoad) {
    StartMain();
    SceneManager::SetObjectsPerFrame(1);
    AsyncOperation op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    // Frame 2 reads the file and frame 3 builds one of its five objects, so the unload meets a
    // scene that is partly built.
    rt.Step(kStep);
    rt.Step(kStep);
    LogCapture log;
    SceneManager::UnloadSceneAsync(2);
    rt.Step(kStep);
    // The abandoned load must still end. Otherwise a routine waiting for isDone would wait for
    // good; failed tells it that there is no scene.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    EXPECT_TRUE(
        log.HasWarning("LoadSceneAsync: 'scenes/level_a.json' was unloaded before it finished loading"));
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
    // The object that was built had not woken, so it gets no OnDestroy either.
    EXPECT_TRUE(Journal().empty());
}

// Bad requests return an operation that is already done and failed, so polling code needs no
// special case. Each of the five also writes one line naming the call.
TEST_F(SceneManagerTest, RequestsThatCannotBeMetSayWhyAndReadAsDone) {
    SceneManager::LoadScene(1);
    // The main scene already uses this template, so it is in memory. It is fetched to get hold of
    // its inert scene, which SetActiveScene must turn down.
    GameObject* marker = Content::LoadTemplate("templates/marker.json");
    LogCapture log;
    AsyncOperation none = SceneManager::LoadSceneAsync(9);
    EXPECT_TRUE(none.isDone());
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.scene(), nullptr);
    EXPECT_EQ(SceneManager::LoadScene(-1), nullptr);
    // Index 3 is valid in a build of four, but that scene is not loaded, so the message differs
    // from the one for an index out of range.
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(3).failed());
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_FALSE(SceneManager::SetActiveScene(marker->scene()));
    std::vector<std::string> texts;
    for (const auto& l : log.lines) texts.push_back(l.text);
    EXPECT_THAT(texts, ElementsAre("LoadSceneAsync: no scene with load index 9 (the build has 4)",
                                   "LoadScene: no scene with load index -1 (the build has 4)",
                                   "UnloadSceneAsync: no scene with load index 3 is loaded",
                                   "SetActiveScene: no such scene (null or unloaded)",
                                   "SetActiveScene: 'templates/marker.json' is a template store"));
}

// Uses its own folder, because the fixture scenes are sound. Index 0 is the only entry of the
// build list written here.
TEST(SceneManagerContent, RefusedSceneFileEndsItsLoadAndBuildsNothing) {
    Runtime rt;
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["bad.json"]})");
    folder.Write(
        "bad.json",
        R"({"objects": [{"id": "x", "components": [{"type": "Lamp", "fields": {"brightness": true}}]}]})");
    LogCapture log;
    AsyncOperation op = SceneManager::LoadSceneAsync(0);
    // The read and the refusal fall in the same frame, so the operation ends after one step with
    // no empty scene left over.
    rt.Step(kStep);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "bad.json: object 'x', field 'Lamp.brightness': expected a number, got true");
    EXPECT_TRUE(rt.scenes().empty());
}

// One missing file refuses the whole list: the count is 0, not 1, although a.json exists. Skipping
// the bad entry would shift the indexes of those after it.
TEST(SceneManagerContent, BadBuildListHasNoScenes) {
    Runtime rt;
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["a.json", "missing.json"]})");
    folder.Write("a.json", R"({"objects": []})");
    LogCapture log;
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);  // read once per content folder
    // Two calls but one line, so the failed result is remembered too and not tried again.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "build.json: field 'scenes[1]': no scene file 'missing.json'");
}

TEST(SceneManagerContent, RuntimeEndingMidLoadLeavesNothingBehind) {
    Content::SetRoot(PELLOWICK_SOURCE_DIR "/tests/engine/content/fixtures");
    {
        Runtime rt;
        SceneManager::SetObjectsPerFrame(2);
        SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
        rt.Step(kStep);  // read: its components exist, most not yet in the scene
        rt.Step(kStep);
    }
    Runtime next;  // a fresh runtime starts with no pending loads and default settings
    EXPECT_EQ(SceneManager::objectsPerFrame(), 64);
    next.Step(kStep);
    // Stepping once would let a load kept from the old runtime continue, and a scene would then
    // appear here.
    EXPECT_TRUE(next.scenes().empty());
    // There is no fixture to reset the shared root, so the test does it.
    Content::SetRoot({});
}

// With a time budget the work is cut into slices, and at least one is done per frame even when the
// budget is already spent. A tiny budget thus gives exactly one slice a frame, which makes most
// frames countable.
TEST_F(SceneManagerTest, BudgetedLoadWorksASliceAFrameAndHoldsAtNinetyPercent) {
    StartMain();
    SceneManager::SetFrameBudget(1e-6);  // spent at once: one slice of work a frame
    AsyncOperation op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    op.SetAllowSceneActivation(false);
    float last = 0.0f;
    int frames = 0;
    // The file is read on another thread: frames go by until it is in, however long that takes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (op.progress() < 0.9f && std::chrono::steady_clock::now() < giveUp) {
        rt.Step(kStep);
        ++frames;
        EXPECT_GE(op.progress(), last);
        last = op.progress();
        // The scene appears once the file is checked whole.
        if (op.progress() < 0.45f) {
            EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
        }
    }
    // Read, then 5 objects checked, their fields read and built, one a frame.
    EXPECT_GE(frames, 1 + 5 + 5 + 5);
    for (int i = 0; i < 3; ++i) rt.Step(kStep);
    EXPECT_EQ(op.progress(), 0.9f);  // exactly, held
    EXPECT_FALSE(op.isDone());
    EXPECT_TRUE(Journal().empty());
    // It wakes an object a frame, parents first, in file order, then starts a behaviour a frame in
    // the order they woke; what is awake waits, suspended, until every Start has run.
    op.SetAllowSceneActivation(true);
    // The number of frames spent reading varies, so later frames are counted from the next step
    // and not written as constants.
    const uint64_t first = rt.frameCount() + 1;
    Scene* level = SceneManager::GetSceneByBuildIndex(2);
    ASSERT_NE(level, nullptr);
    // Five frames wake the five objects and four start the four lamps, nine in total. The scene
    // stays suspended through the first eight and is released by the last.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(op.isDone()) << i;
        rt.Step(kStep);
        EXPECT_EQ(level->suspended(), i < 8) << i;
    }
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_TRUE(level->isLoaded());
    auto at = [](const char* line, uint64_t frame) {
        return std::string(line) + "@" + std::to_string(frame);
    };
    // The jump from first + 2 to first + 4 is a4: it has no Lamp to write a line, but waking it
    // still takes a frame.
    EXPECT_THAT(
        Journal(),
        ElementsAre(at("a1.Awake", first), at("a1.OnEnable", first), at("a2.Awake", first + 1),
                    at("a2.OnEnable", first + 1), at("a3.Awake", first + 2), at("a3.OnEnable", first + 2),
                    at("a5.Awake", first + 4), at("a5.OnEnable", first + 4), at("a1.Start", first + 5),
                    at("a2.Start", first + 6), at("a3.Start", first + 7), at("a5.Start", first + 8)));
    EXPECT_EQ(level->Find("a1")->GetComponent<Lamp>()->targetAtAwake, "a5");
    Journal().clear();
    rt.Step(kStep);
    EXPECT_TRUE(Journal().empty()) << "the frame it runs in starts nothing more";
}

// A budgeted load reads on another thread and checks in slices, yet an author must get the same
// message. The first case repeats the file and line of the unbudgeted test above.
TEST(SceneManagerContent, BudgetedLoadRefusesABadFileWithTheSameLines) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The second text ends after 13 characters, so the parser runs out of input at column 14.
    const Case cases[] = {
        {R"({"objects": [{"id": "x", "components": [{"type": "Lamp", "fields": {"brightness": true}}]}]})",
         "bad.json: object 'x', field 'Lamp.brightness': expected a number, got true"},
        {R"({"objects": [)",
         "bad.json: broken JSON at line 1, column 14: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        // New for each case, which clears pending loads and settings. The budget must therefore be
        // set again inside the loop.
        Runtime rt;
        ContentFolder folder;
        folder.Write("build.json", R"({"scenes": ["bad.json"]})");
        folder.Write("bad.json", c.text);
        SceneManager::SetFrameBudget(2.0);
        LogCapture log;
        AsyncOperation op = SceneManager::LoadSceneAsync(0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!op.isDone() && std::chrono::steady_clock::now() < giveUp) rt.Step(kStep);
        EXPECT_TRUE(op.failed()) << c.text;
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_EQ(log.lines[0].text, c.line);
        EXPECT_TRUE(rt.scenes().empty());
    }
}

// An unload under a budget has two passes of one object a frame: first putting the five to sleep,
// then destroying them. The request is made after frame 2, so the passes cover frames 3 to 7 and 8
// to 12.
TEST_F(SceneManagerTest, BudgetedUnloadSleepsThenRemovesASliceAFrame) {
    StartMain();
    Scene* level = SceneManager::LoadScene(2, LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    // These references turn empty when their object is destroyed, unlike raw pointers, so they can
    // be tested after the unload. They are taken now because lookups in the scene stop working
    // once it is suspended.
    Ref<GameObject> first = level->Find("a1");
    Ref<Lamp> child = level->Find("a1/a2")->GetComponent<Lamp>();
    Ref<Lamp> lamp = level->Find("a5")->GetComponent<Lamp>();
    rt.Step(kStep);                      // frame 2
    SceneManager::SetFrameBudget(1e-6);  // spent at once: one object a frame
    Journal().clear();
    AsyncOperation op = SceneManager::UnloadSceneAsync(2);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
    // Frames 3 to 7: an object goes to sleep each, parents first; the scene is suspended from the
    // first, so the objects still awake run nothing and are found no more.
    for (int frame = 3; frame <= 7; ++frame) {
        EXPECT_FALSE(op.isDone()) << frame;
        rt.Step(kStep);
        EXPECT_TRUE(level->suspended());
        EXPECT_EQ(level->Find("a5"), nullptr);
        ASSERT_TRUE(child && lamp);
        // a2 is second in line and sleeps in frame 4, while a5 is last and sleeps in frame 7. In
        // frame 3 its parent a1 is asleep but a2 still reads as active, since each object is
        // handled in its own frame.
        EXPECT_EQ(child->isActiveAndEnabled(), frame < 4) << frame;
        EXPECT_EQ(lamp->isActiveAndEnabled(), frame < 7) << frame;
    }
    EXPECT_TRUE(Journal().empty());
    for (int frame = 8; frame <= 12; ++frame) {
        EXPECT_FALSE(op.isDone()) << frame;
        rt.Step(kStep);
    }
    // The last made first, children before parents; a4 has no lamp.
    EXPECT_THAT(Journal(),
                ElementsAre("a5.OnDestroy@8", "a3.OnDestroy@10", "a2.OnDestroy@11", "a1.OnDestroy@12"));
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_FALSE(first);
    // Only the address is compared; the scene has been destroyed and must not be read through this
    // pointer.
    for (const auto& s : rt.scenes()) EXPECT_NE(s.get(), level);
}

// At a fixed pace a budgeted load and unload take the frames a load by object count takes,
// however fast the work goes, and small scenes wake and go as they do then: a run repeats exactly
// on any machine.
TEST_F(SceneManagerTest, AFixedPaceKeepsTheFramesOfALoadByObjectCount) {
    StartMain();
    struct Seen {
        // Frame numbers are stored relative to the request, so runs that begin at different frames
        // can be compared as text.
        std::vector<std::string> steps;  // frame, done; then each lifecycle call, from the request on
        std::vector<float> progress;
    };
    // Does one load and unload under the given settings and records what was seen. Settings stay
    // on the runtime between runs, so all three are set each time. A budget of 0 turns budgeting
    // off and leaves the object count in charge.
    auto run = [this](double budgetMs, bool fixed) {
        SceneManager::SetObjectsPerFrame(2);
        SceneManager::SetFrameBudget(budgetMs);
        SceneManager::SetFixedPace(fixed);
        Journal().clear();
        const uint64_t start = rt.frameCount();
        Seen seen;
        AsyncOperation load = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
        // Two frames more than the load needs, so the Start calls are recorded before the unload
        // begins.
        for (int i = 0; i < 6; ++i) {
            rt.Step(kStep);
            seen.steps.push_back(fmt::format("{} loaded {}", rt.frameCount() - start, load.isDone()));
            seen.progress.push_back(load.progress());
        }
        AsyncOperation unload = SceneManager::UnloadSceneAsync(2);
        for (int i = 0; i < 2; ++i) {
            rt.Step(kStep);
            seen.steps.push_back(fmt::format("{} unloaded {}", rt.frameCount() - start, unload.isDone()));
        }
        for (const std::string& line : Journal()) {
            // Splits just after the "@" and subtracts the starting frame. The first run starts at
            // frame 1, so "a1.Awake@5" is kept as "a1.Awake@4"; a later run starting at frame 9
            // logs "@13" and gives the same text.
            const size_t at = line.find('@') + 1;
            seen.steps.push_back(line.substr(0, at) + std::to_string(std::stoull(line.substr(at)) - start));
        }
        return seen;
    };
    const Seen byCount = run(0, false);
    // Read at the first frame's end, then 5 objects built 2 a frame: done in the fourth.
    EXPECT_EQ(byCount.steps[2], "3 loaded false");
    EXPECT_EQ(byCount.steps[3], "4 loaded true");
    // One budget is far more than the work needs, the other is spent at once. With a fixed pace
    // neither may change the frames.
    const Seen generous = run(1000.0, true), starved = run(1e-6, true);
    EXPECT_THAT(generous.steps, testing::ContainerEq(byCount.steps));
    EXPECT_THAT(starved.steps, testing::ContainerEq(byCount.steps));
    // Progress is compared between the two budgeted runs only; against the run by object count,
    // the frames and calls are what must agree.
    EXPECT_THAT(starved.progress, testing::ContainerEq(generous.progress));
}
