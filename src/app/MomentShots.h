#pragma once
// Pictures of a windowed autoplay run at the moments the player names: each moment becomes one
// PNG in a folder, drawn from the frame that reaches it, and the run ends once the next level
// (or the same one, reloaded after a loss) has started. Frames between moments are not drawn, so a level
// takes little longer than a headless run.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/desktop/RunWindowed.h"

namespace app {

class Autoplay;

class MomentShots {
  public:
    // A run still in its first level after `timeCap` seconds of game time ends as failed, with
    // an error line.
    MomentShots(std::filesystem::path folder, double timeCap);

    // The autoplay player's moment sink.
    void Note(std::string_view moment);
    // Asked after each frame's step: the picture to write, and whether the run is over.
    engine::WindowOptions::Shot Next(const Autoplay& player, double time);

  private:
    std::filesystem::path folder_;
    double timeCap_;
    std::string due_;  // the moment named before this frame, not yet drawn
    int taken_ = 0;
};

}  // namespace app
