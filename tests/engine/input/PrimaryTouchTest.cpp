// Several pointers reduced to the one primary touch, read back through Input's frame snapshots.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PrimaryTouch.h"
#include "support/InputSnapshot.h"

using namespace engine;

namespace {

// One line for a frame: D when the press begins, H while it is held, U when it ends, "-" when none
// of these holds, then the touch's position.
std::string Snapshot() {
    return testing_support::InputSnapshot();
}

enum class Kind { Down, Move, Up };
struct PointerEvent {
    Kind kind;
    int pointer;
    float x, y;
};
// `seen` is indexed by frame, so it needs an entry for every list in `frames`.
struct Case {
    const char* name;
    std::vector<std::vector<PointerEvent>> frames;  // the events reported before each frame
    std::vector<std::string> seen;                  // the snapshot of each frame
};

}  // namespace

// A Down that finds no pointer down picks the leader, which stays until that same id lifts. In the
// second case kB moves to 60,60 after kA has lifted, yet the frame reads "- 10,10"; kB leads once
// it has lifted and gone down again at 70,70.
TEST(PrimaryTouchTest, TheFirstPointerDownLeadsUntilItLifts) {
    constexpr int kA = 7, kB = 12;
    const Case cases[] = {
        {"a second finger changes nothing, and its lift ends nothing",
         {{{Kind::Down, kA, 10, 10}},
          {{Kind::Down, kB, 90, 90}, {Kind::Move, kB, 80, 80}},
          {{Kind::Up, kB, 80, 80}, {Kind::Move, kA, 20, 20}},
          {{Kind::Up, kA, 25, 25}}},
         {"DH 10,10", "H 10,10", "H 20,20", "U 25,25"}},
        {"the leader lifts first: the finger still down does not take over",
         {{{Kind::Down, kA, 10, 10}, {Kind::Down, kB, 50, 50}},
          {{Kind::Up, kA, 10, 10}},
          {{Kind::Move, kB, 60, 60}},
          {{Kind::Up, kB, 60, 60}, {Kind::Down, kB, 70, 70}}},
         {"DH 10,10", "U 10,10", "- 10,10", "DH 70,70"}},
        {"the mouse is ignored while a finger is down",
         {{{Kind::Down, kA, 5, 5}},
          {{Kind::Down, PrimaryTouch::kMouse, 300, 300}, {Kind::Up, PrimaryTouch::kMouse, 300, 300}},
          {{Kind::Up, kA, 6, 6}}},
         {"DH 5,5", "H 5,5", "U 6,6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leader or position left from one case would change the next one's first snapshot, so
        // each case starts anew.
        Runtime rt;
        Input::Install(rt);
        PrimaryTouch touch;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (const PointerEvent& e : c.frames[f]) {
                const Vector2 p{e.x, e.y};
                if (e.kind == Kind::Down) touch.Down(e.pointer, p);
                if (e.kind == Kind::Move) touch.Move(e.pointer, p);
                if (e.kind == Kind::Up) touch.Up(e.pointer, p);
            }
            // Events go in first; the step then makes them the frame that the snapshot reads.
            rt.Step(0.1);
            EXPECT_EQ(Snapshot(), c.seen[f]) << "frame " << f + 1;
        }
    }
}
