#include "app/MomentShots.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/Autoplay.h"
#include "engine/base/Log.h"

namespace app {

MomentShots::MomentShots(std::filesystem::path folder, double timeCap)
    : folder_(std::move(folder)), timeCap_(timeCap) {}

void MomentShots::Note(std::string_view moment) {
    // Two moments in one frame share its picture: the first names it.
    if (due_.empty()) due_ = moment;
}

engine::WindowOptions::Shot MomentShots::Next(const Autoplay& player, double time) {
    engine::WindowOptions::Shot shot;
    if (!due_.empty()) {
        std::string file = due_;
        std::replace(file.begin(), file.end(), ' ', '-');
        shot.path = (folder_ / fmt::format("{0:02}-{1}.png", ++taken_, file)).string();
        engine::Log::Info("Shot {0}: {1} at {2:.2f} s", shot.path, due_, time);
        due_.clear();
    }
    if (player.levelsStarted() > 1) {
        shot.quit = true;
    } else if (time > timeCap_) {
        engine::Log::Error("shots: the level was still running after {0:.0f} s", timeCap_);
        shot.quit = shot.failed = true;
    }
    return shot;
}

}  // namespace app
