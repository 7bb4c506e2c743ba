/*
 * Steps a Runtime frame by frame and checks what Input reports, for events from a timeline, from
 * the Inject calls and across a restart. Events wait in order until a step applies them. A down
 * and an up, or two back presses, do not share a frame, so code that polls once a frame sees both.
 * Input's state outlives a Runtime, so the tests call Input::Install on a new one to start clean.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "support/InputSnapshot.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Gives letters and then the pointer's pixel: D in the frame a touch begins, H while it is held, U
// in the frame it ends, B for back and - for none of these. The first frame of a touch reads DH.
std::string Snapshot() {
    return testing_support::InputSnapshot();
}

struct TimelineCase {
    const char* name;
    double dt;
    const char* json;
    std::vector<std::string> frames;  // from frame 1
};

}  // namespace

TEST(InputTimelineTest, EntriesApplyAtTheFirstFrameAtOrPastTheirTime) {
    // The first frame is at time dt, not 0: in the first row 0.05 is applied at 0.1 and 0.25 at
    // 0.3, which is frame 3. In the row where the next up waits, frame 2 finds the up of 0.11 and
    // the down of 0.12 both due. It takes the up, frame 3 the down, and the up of 0.21, due by
    // then, is held back until frame 4.
    const TimelineCase cases[] = {
        {"entries between frames",
         0.1,
         R"([{"time":0.05,"type":"down","x":10,"y":20},{"time":0.25,"type":"up","x":10,"y":20}])",
         {"DH 10,20", "H 10,20", "U 10,20", "- 10,20"}},
        {"an entry at time 0 is applied in the first frame",
         0.1,
         R"([{"time":0,"type":"down","x":1,"y":2}])",
         {"DH 1,2", "H 1,2"}},
        // 6 steps of 1/60 add up to a hair under 0.1: still that frame.
        {"an entry at a frame's time despite rounding",
         1.0 / 60,
         R"([{"time":0.1,"type":"down","x":1,"y":1}])",
         {"- 0,0", "- 0,0", "- 0,0", "- 0,0", "- 0,0", "DH 1,1"}},
        {"two entries in one frame: the down is seen where the finger ended",
         0.1,
         R"([{"time":0.01,"type":"down","x":10,"y":10},{"time":0.02,"type":"move","x":30,"y":40}])",
         {"DH 30,40", "H 30,40"}},
        {"down and up in one frame: down now, up next frame",
         0.1,
         R"([{"time":0.01,"type":"down","x":5,"y":5},{"time":0.02,"type":"up","x":6,"y":6}])",
         {"DH 5,5", "U 6,6", "- 6,6"}},
        {"up then down in one frame while held, and the next up waits behind them",
         0.1,
         R"([{"time":0.01,"type":"down","x":1,"y":1},{"time":0.11,"type":"up","x":2,"y":2},
             {"time":0.12,"type":"down","x":3,"y":3},{"time":0.21,"type":"up","x":4,"y":4}])",
         {"DH 1,1", "U 2,2", "DH 3,3", "U 4,4", "- 4,4"}},
        {"moves while held",
         0.1,
         R"([{"time":0.01,"type":"down","x":0,"y":0},{"time":0.15,"type":"move","x":5,"y":5},
             {"time":0.16,"type":"move","x":6,"y":7},{"time":0.35,"type":"up","x":8,"y":9}])",
         {"DH 0,0", "H 6,7", "H 6,7", "U 8,9"}},
        {"a move without a touch only moves the pointer",
         0.1,
         R"([{"time":0.05,"type":"move","x":7,"y":7}])",
         {"- 7,7", "- 7,7"}},
        {"two back presses in one frame are seen one frame each",
         0.1,
         R"([{"time":0.05,"type":"back"},{"time":0.06,"type":"back"}])",
         {"B 0,0", "B 0,0", "- 0,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        Input::Install(rt);
        auto timeline = InputTimeline::Parse(c.json, "case.json");
        ASSERT_TRUE(timeline);
        Input::Play(std::move(*timeline));
        for (size_t f = 0; f < c.frames.size(); ++f) {
            rt.Step(c.dt);
            EXPECT_EQ(Snapshot(), c.frames[f]) << "frame " << f + 1;
        }
    }
}

namespace {
// Injects a tap from inside Update, the way an autoplay player does.
class Tapper : public Behaviour {
    ENGINE_COMPONENT(Tapper)
  public:
    uint64_t tapFrame = 2;
    std::vector<std::string> seen;

  protected:
    void Update() override {
        // Recorded before the tap is injected, so the entry for frame 2 cannot contain it.
        seen.push_back(Snapshot());
        if (Time::frameCount() == tapFrame) {
            Input::InjectDown(100, 200);
            Input::InjectUp(100, 200);
        }
    }
};
}  // namespace

TEST(InputTest, TouchesInjectedDuringAFrameShowFromTheNextFrameOn) {
    Runtime rt;
    Input::Install(rt);
    auto* tapper = GameObject::Create("player")->AddComponent<Tapper>();
    // Frame 2 injects both events, frame 3 shows the down, and the up has to wait for frame 4
    // because the two do not share a frame.
    for (int i = 0; i < 5; ++i) rt.Step(0.1);
    // Start runs in frame 1, so Update first sees frame 1.
    EXPECT_EQ(tapper->seen,
              (std::vector<std::string>{"- 0,0", "- 0,0", "DH 100,200", "U 100,200", "- 100,200"}));
}

TEST(InputTest, BackLeavesTheAppOnlyWhileAllowed) {
    Runtime rt;
    Input::Install(rt);
    Input::InjectBack();
    rt.Step(0.1);
    EXPECT_TRUE(Input::BackDown());
    EXPECT_FALSE(Input::quitRequested()) << "off by default: a panel may own the back key";
    // The flag counts at the moment a press is applied. The press above was applied while it was
    // off, so turning it on now must not make that one quit the app.
    Input::backButtonLeavesApp = true;
    rt.Step(0.1);
    EXPECT_FALSE(Input::quitRequested()) << "no press, no quit";
    Input::InjectBack();
    rt.Step(0.1);
    EXPECT_TRUE(Input::quitRequested());
}

TEST(InputTest, InstallStartsAfreshAndASecondInstallDoesNotLoseTheFrame) {
    {
        Runtime rt;
        Input::Install(rt);
        Input::backButtonLeavesApp = true;
        // This block leaves as much behind as it can: a touch still held, a back press with
        // leaving allowed, and below an up that stays in the queue.
        Input::InjectDown(1, 1);
        Input::InjectBack();
        rt.Step(0.1);
        Input::InjectUp(1, 1);  // never applied: the runtime ends first
    }
    Runtime rt;
    Input::Install(rt);
    Input::Install(rt);
    // Checked before any Step(), so it must be Install itself that resets the state.
    EXPECT_FALSE(Input::PrimaryHeld());
    EXPECT_FALSE(Input::quitRequested());
    EXPECT_FALSE(Input::backButtonLeavesApp);
    rt.Step(0.1);
    EXPECT_FALSE(Input::PrimaryUp()) << "the old runtime's queue is gone";
    Input::InjectDown(2, 2);
    rt.Step(0.1);
    EXPECT_TRUE(Input::PrimaryDown()) << "the second hook must not clear the first one's snapshot";
}

TEST(InputTest, FocusChangesReachTheirHandlersOneAFrameInOrder) {
    Runtime rt;
    Input::Install(rt);
    std::vector<std::string> seen;
    Subscription focus = Input::OnApplicationFocus().Subscribe(
        [&](bool on) { seen.push_back(fmt::format("{} at {}", on ? "in" : "out", Time::frameCount())); });
    Input::InjectFocus(false);
    Input::InjectFocus(true);
    Input::InjectDown(1, 1);  // events keep their order: this touch comes with the second change
    // Frame 1 takes only the first focus change. Frame 2 takes the second one and the touch queued
    // behind it, and frame 3 has no change left to report.
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::PrimaryDown());
    rt.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::PrimaryDown());
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"out at 1", "in at 2"}));
}
