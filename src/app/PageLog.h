#pragma once
// Milestones of a run in the log, for a page's console (and the browser test that reads it): each
// scene as it loads ("scene level_scan loaded") and leaves ("scene splash left"), and the start
// panel once it is fully up (the panel and its buttons done growing in), with the start button's
// centre in screen pixels ("start panel shown, start button at (270, 200)"). Call after each
// frame; it looks at the few loaded scenes and the two start panels' trees only.
#include <vector>

namespace engine {
class Button;
}

namespace app {

class PageLog {
  public:
    void AfterFrame();
    // Whether the start panel is fully up (the game waits for its start button).
    bool startShown() const { return startShown_; }

  private:
    std::vector<int> scenes_, scratch_;  // build indices of the loaded scenes
    std::vector<engine::Button*> buttons_;
    bool startShown_ = false;
};

}  // namespace app
