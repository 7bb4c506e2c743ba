#pragma once
// Several fingers on a touch screen (and a mouse) as the one primary touch Input keeps: the first
// pointer down leads until it lifts or the system cancels it; pointers that land meanwhile, and
// their moves and lifts, are ignored. A back end reports each pointer by a number of its own
// (a touch identifier; kMouse for the mouse) in screen pixels, bottom left origin.
#include <optional>

#include "engine/base/MathTypes.h"

namespace engine {

class PrimaryTouch {
  public:
    static constexpr int kMouse = -1;

    // Each queues the event on Input when it belongs to the leading pointer (or starts one).
    void Down(int pointer, Vector2 pixels);
    void Move(int pointer, Vector2 pixels);
    // A lift, or a cancel by the system (a call, a gesture it took over): the touch ends there.
    void Up(int pointer, Vector2 pixels);

    bool active() const { return leader_.has_value(); }

  private:
    std::optional<int> leader_;
};

}  // namespace engine
