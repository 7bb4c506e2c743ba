#pragma once
// The browser's input as the engine's: touch events (several fingers, the first leading) and the
// mouse on the canvas as the primary touch; the Escape key and the browser's back navigation as
// the back key. A back that would leave the app (Input::backButtonLeavesApp) goes back in the
// browser's history for real.
//
// Back navigation: after the first tap the page pushes one history entry of its own. The
// browser's back (a phone's back button) pops it; that is a back press, and unless the game
// leaves, the entry is pushed again after the frame that read it.
#include <functional>

#include "engine/input/PrimaryTouch.h"

namespace engine {

class WebCanvas;

class WebInput {
  public:
    // Listens to the canvas and the window until destroyed. `onFirstGesture` runs inside the
    // first tap, click or key press (where a browser lets a page start its sound).
    WebInput(const WebCanvas& canvas, std::function<void()> onFirstGesture);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // After each frame: leaves the page when the game asked to, re-arms the back trap otherwise.
    void AfterFrame();

    // For the event callbacks.
    void Touch(int eventType, int pointer, double cssX, double cssY);
    void Mouse(int eventType, double cssX, double cssY);
    void Gesture();
    void HistoryBack();

  private:
    const WebCanvas& canvas_;
    PrimaryTouch touch_;
    std::function<void()> onFirstGesture_;
    bool gestured_ = false;
    bool historyBack_ = false;  // a back press came from the history and waits for its frame
    bool left_ = false;
};

}  // namespace engine
