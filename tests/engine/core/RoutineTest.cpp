#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::Journal;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct Host : Behaviour {
    ENGINE_COMPONENT(Host)
    std::function<void(Host&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

void Steps(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Step(kStep);
}

Routine Child(Journal& j, double wait) {
    j.Add("child", "begin");
    if (wait >= 0) co_await WaitSeconds(wait);
    j.Add("child", "end");
}

Routine Parent(Journal& j, double childWait) {
    j.Add("parent", "begin");
    co_await Child(j, childWait);
    j.Add("parent", "after");
}

Routine Ticker(Journal& j, const char* id) {
    for (;;) {
        co_await NextFrame();
        j.Add(id, "tick");
    }
}

// Starts `body` from the host's Update in frame 1 and returns the journal after `frames`.
std::vector<std::string> RunFromFirstUpdate(std::function<Routine(Journal&)> body, int frames) {
    Runtime rt;
    Journal j;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    host->onUpdate = [&](Host& h) {
        if (Time::frameCount() == 1) h.StartRoutine(body(j));
    };
    Steps(rt, frames);
    return j.lines;
}
}  // namespace

TEST(RoutineWaits, EachWaitResumesInItsFrame) {
    struct Case {
        const char* name;
        std::function<Routine()> wait;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"NextFrame", [] { return []() -> Routine { co_await NextFrame(); }(); }, "r.resumed@2"},
        {"WaitSeconds(0)", [] { return []() -> Routine { co_await WaitSeconds(0); }(); }, "r.resumed@2"},
        {"WaitSeconds(0.01)", [] { return []() -> Routine { co_await WaitSeconds(0.01); }(); },
         "r.resumed@2"},
        {"WaitSeconds(0.05)", [] { return []() -> Routine { co_await WaitSeconds(0.05); }(); },
         "r.resumed@4"},
        {"WaitSeconds(1)", [] { return []() -> Routine { co_await WaitSeconds(1); }(); }, "r.resumed@61"},
        {"child that never waits", [] { return []() -> Routine { co_return; }(); }, "r.resumed@1"},
        {"WaitUntil(true)", [] { return []() -> Routine { co_await WaitUntil([] { return true; }); }(); },
         "r.resumed@2"},
    };
    for (const auto& c : cases) {
        auto lines = RunFromFirstUpdate(
            [&](Journal& j) -> Routine {
                return [](Journal& j, std::function<Routine()> wait) -> Routine {
                    co_await wait();
                    j.Add("r", "resumed");
                }(j, c.wait);
            },
            70);
        EXPECT_THAT(lines, ElementsAre(c.expected)) << c.name;
    }
}

TEST(RoutineWaits, ParentGoesOnInTheFrameItsChildEnds) {
    EXPECT_THAT(RunFromFirstUpdate([](Journal& j) { return Parent(j, 0.05); }, 6),
                ElementsAre("parent.begin@1", "child.begin@1", "child.end@4", "parent.after@4"));
    EXPECT_THAT(RunFromFirstUpdate([](Journal& j) { return Parent(j, -1); }, 2),
                ElementsAre("parent.begin@1", "child.begin@1", "child.end@1", "parent.after@1"));
}

TEST(RoutineWaits, ManyChildrenEndingAtOnceKeepTheStackFlat) {
    // Each child ends without waiting; were its end to resume the parent from inside the child,
    // the stack would grow with every one of them.
    constexpr int kChildren = 1000000;
    int ended = 0;
    auto body = [&](Journal& j) -> Routine {
        return [](Journal& j, int& ended) -> Routine {
            for (int i = 0; i < kChildren; ++i)
                co_await [](int& ended) -> Routine {
                    ++ended;
                    co_return;
                }(ended);
            co_await Child(j, 0.05);
            j.Add("parent", "after");
        }(j, ended);
    };
    EXPECT_THAT(RunFromFirstUpdate(body, 6), ElementsAre("child.begin@1", "child.end@4", "parent.after@4"));
    EXPECT_EQ(ended, kChildren);
}

TEST(RoutineWaits, SequencesResumeInStartOrder) {
    // Four sequences due in frame 2, each waiting differently, then all again in frame 3:
    // whatever the wait, they resume in the order they were started.
    Runtime rt;
    Journal j;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    auto twice = [&j](const char* id, std::function<Routine()> wait) -> Routine {
        co_await wait();
        j.Add(id, "tick");
        co_await NextFrame();
        j.Add(id, "tick");
    };
    auto seconds = [](double s) { return [s]() -> Routine { co_await WaitSeconds(s); }; };
    host->onUpdate = [&](Host& h) {
        if (Time::frameCount() != 1) return;
        h.StartRoutine(twice("a", seconds(0.01)));
        h.StartRoutine(twice("b", [] { return []() -> Routine { co_await NextFrame(); }(); }));
        h.StartRoutine(twice("c", seconds(0)));
        h.StartRoutine(twice("d", [] { return []() -> Routine { co_await NextFrame(); }(); }));
    };
    Steps(rt, 3);
    EXPECT_THAT(j.lines, ElementsAre("a.tick@2", "b.tick@2", "c.tick@2", "d.tick@2", "a.tick@3", "b.tick@3",
                                     "c.tick@3", "d.tick@3"));
}

struct RoutineOwnership : ::testing::Test {
    Runtime rt;
    Journal j;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineOwnership, DeactivationStopsButDisablingDoesNot) {
    host->StartRoutine(Ticker(j, "t"));
    rt.Step(kStep);
    host->SetEnabled(false);
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("t.tick@1", "t.tick@2"));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Steps(rt, 2);
    EXPECT_THAT(j.lines, ElementsAre("t.tick@1", "t.tick@2"));
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

TEST_F(RoutineOwnership, DestroyingTheOwnerEndsItsSequencesAndWaitersGoOn) {
    GameObject* other = GameObject::Create("other");
    Host* otherHost = other->AddComponent<Host>();
    RoutineHandle ticking = otherHost->StartRoutine(Ticker(j, "t"));
    host->StartRoutine([](Journal& j, RoutineHandle h) -> Routine {
        co_await h;
        j.Add("waiter", "done");
    }(j, ticking));
    rt.Step(kStep);
    Destroy(other);
    Steps(rt, 2);
    EXPECT_THAT(j.lines, ElementsAre("t.tick@1", "t.tick@2", "waiter.done@3"));
    EXPECT_FALSE(rt.routines().IsRunning(ticking));
}

TEST_F(RoutineOwnership, StoppingAParentDestroysItsWaitingChild) {
    RoutineHandle h = host->StartRoutine(Parent(j, 0.05));
    rt.Step(kStep);
    host->StopRoutine(h);
    Steps(rt, 5);
    EXPECT_THAT(j.lines, ElementsAre("parent.begin@0", "child.begin@0"));
}

TEST_F(RoutineOwnership, ASequenceMayStopItself) {
    host->StartRoutine([](Journal& j, Host* h) -> Routine {
        co_await NextFrame();
        h->StopAllRoutines();
        j.Add("self", "after stop");  // runs on to its next wait, then goes
        co_await NextFrame();
        j.Add("self", "never");
    }(j, host));
    Steps(rt, 3);
    EXPECT_THAT(j.lines, ElementsAre("self.after stop@1"));
}

TEST_F(RoutineOwnership, WaitingOnAFinishedHandleGoesStraightOn) {
    RoutineHandle done = host->StartRoutine([]() -> Routine { co_return; }());
    host->StartRoutine([](Journal& j, RoutineHandle h) -> Routine {
        co_await h;
        j.Add("w", "on");
    }(j, done));
    EXPECT_THAT(j.lines, ElementsAre("w.on@0"));
}

TEST_F(RoutineOwnership, InactiveObjectCannotStartASequence) {
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Ticker(j, "t")));
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

namespace {
// Stops another sequence when its frame is destroyed, as a guard object in a sequence might.
struct StopOnExit {
    Behaviour* owner;
    const RoutineHandle* other;
    ~StopOnExit() { owner->StopRoutine(*other); }
};

Routine GuardedTicker(Journal& j, const char* id, Behaviour* owner, const RoutineHandle* other) {
    StopOnExit guard{owner, other};
    for (;;) {
        co_await NextFrame();
        j.Add(id, "tick");
    }
}
}  // namespace

TEST_F(RoutineOwnership, DestroyingAnOwnerStopsOnlyItsOwnSequences) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    host->StartRoutine(Ticker(j, "h1"));
    other->StartRoutine(Ticker(j, "o1"));
    // Stopping h2 stops h3, the next in the owner's list, from inside.
    RoutineHandle h3;
    host->StartRoutine(GuardedTicker(j, "h2", host, &h3));
    h3 = host->StartRoutine(Ticker(j, "h3"));
    other->StartRoutine(Ticker(j, "o2"));
    host->StartRoutine(Ticker(j, "h4"));
    rt.Step(kStep);
    EXPECT_EQ(rt.routines().RunningCount(), 6u);
    Destroy(&host->gameObject());
    rt.Step(kStep);
    EXPECT_EQ(rt.routines().RunningCount(), 2u);
    j.lines.clear();
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("o1.tick@3", "o2.tick@3"));
}
