#pragma once
// The primary touch (or left mouse button) and the system back key, as a snapshot per frame.
//
// Events reported between frames (by the window back end, a timeline or Inject*) wait in a queue
// and are applied in order at the next frame start, before any Start or Update runs. Within one
// frame the touch changes direction at most once: an event that would undo a change made in the
// same frame (an up after this frame's down, a down after this frame's up, a second back press)
// waits, with everything behind it, for the next frame. So no press is lost and every reader sees
// a whole touch:
//
//   events before frame   frame N               frame N+1
//   down                  down, held            held
//   down, move            down, held, at move   held
//   down, up              down, held            up (not held)
//   up, down (while held) up                    down, held
//   move (while held)     held, at move         held
//
// State is process-wide; Install hooks it into a runtime and starts it afresh.
#include <filesystem>

#include "engine/base/Event.h"
#include "engine/base/MathTypes.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Runtime;
class InputTimeline;

class Input {
  public:
    // Clears all input state (queue, touch, back key, timeline, quit request, backButtonLeavesApp)
    // and takes the snapshot at every frame start of `runtime`. Call once per runtime, first among
    // the frame-start hooks that read input (the interface's event system comes after it).
    static void Install(Runtime& runtime);

    // Plays a loaded timeline: each entry joins the queue at the first frame whose game time is
    // at or past its time.
    static void Play(InputTimeline timeline);

    // This frame's snapshot.
    static bool PrimaryDown();         // the touch went down this frame
    static bool PrimaryHeld();         // the touch is down (also in its down frame)
    static bool PrimaryUp();           // the touch went up this frame
    static Vector2 PrimaryPosition();  // where the touch is, or was last; pixels, bottom left origin
    static bool BackDown();            // the back key (Escape on a desktop) went down this frame

    // When set, a back press also asks the app to close (quitRequested). Off by default; the game
    // switches it on at start-up and off while a panel handles the back key itself.
    static inline bool backButtonLeavesApp = false;
    // A back press came while backButtonLeavesApp was set; the front end ends the run.
    static bool quitRequested();

    // Queue an event for the next frame start. For back ends and autoplay players.
    static void Inject(const InputEvent& event);
    static void InjectDown(float x, float y) { Inject({InputEventType::Down, {x, y}}); }
    static void InjectMove(float x, float y) { Inject({InputEventType::Move, {x, y}}); }
    static void InjectUp(float x, float y) { Inject({InputEventType::Up, {x, y}}); }
    static void InjectBack() { Inject({InputEventType::Back, {}}); }
    static void InjectFocus(bool on) { Inject({InputEventType::Focus, {}, on}); }

    // Raised at a frame start, before any Update, when the app comes to the front (true) or leaves
    // it (false); one change a frame. Survives Install, like any subscription list of the game's.
    static Event<bool>& OnApplicationFocus();
};

}  // namespace engine
