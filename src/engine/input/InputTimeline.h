#pragma once
// A scripted list of touches for headless runs (`--input FILE`). The file is a JSON array:
//
//   [ {"time": 0.5, "type": "down", "x": 270, "y": 600},
//     {"time": 0.6, "type": "move", "x": 300, "y": 600},
//     {"time": 0.7, "type": "up",   "x": 300, "y": 600},
//     {"time": 2.0, "type": "back"},
//     {"time": 3.0, "type": "focus", "on": false} ]
//
// time: seconds of game time, at or above 0 and never below the entry before; type: down, move,
// up, back or focus; x, y: pixels from the bottom left (not needed for back and focus); on (focus
// only): whether the app comes to the front or leaves it. Downs and ups alternate,
// starting with a down. A bad file is refused whole with one error line naming the entry.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputTimeline {
  public:
    struct Entry {
        double time = 0;
        InputEvent event;
    };

    static std::optional<InputTimeline> Load(const std::filesystem::path& path);
    // `source` names the text in error lines.
    static std::optional<InputTimeline> Parse(std::string_view json, std::string_view source);

    const std::vector<Entry>& entries() const { return entries_; }

    // The next entry not yet taken whose time is at or before `time`, if any.
    const InputEvent* TakeDue(double time);
    bool finished() const { return next_ >= entries_.size(); }

  private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
};

}  // namespace engine
