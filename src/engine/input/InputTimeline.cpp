/*
 * Reads a JSON list of timed input events and hands them out in order as game time passes. Parse
 * is strict: the first bad entry is logged with its position and the whole timeline is refused, so
 * a loaded one has ordered times and matching downs and ups. TakeDue then only moves an index
 * forward, which makes a timeline play once.
 */
#include "engine/input/InputTimeline.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/FileIO.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Frame times are sums of steps; an entry a rounding error past the frame's time is still due.
constexpr double kTimeSlack = 1e-9;

// Searches through ToString, so both directions share one set of words; a new type must also join
// this list to be readable.
std::optional<InputEventType> TypeFromName(std::string_view name) {
    for (InputEventType t : {InputEventType::Down, InputEventType::Move, InputEventType::Up,
                             InputEventType::Back, InputEventType::Focus})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

// Use out only when this returns true: it may have been written with a value that is not finite.
bool FiniteNumber(const nlohmann::json& entry, const char* key, double& out) {
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_number()) return false;
    out = found->get<double>();
    return std::isfinite(out);
}

}  // namespace

std::optional<InputTimeline> InputTimeline::Load(const std::filesystem::path& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;  // ReadFile has said why
    return Parse(*text, path.string());
}

std::optional<InputTimeline> InputTimeline::Parse(std::string_view json, std::string_view source) {
    std::string problem;
    std::optional<nlohmann::json> parsed = ParseJson(json, problem);
    if (!parsed) {
        Log::Error("input timeline {0}: not valid JSON: {1}", source, problem);
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_array()) {
        Log::Error("input timeline {0}: expected a JSON array of entries", source);
        return std::nullopt;
    }

    InputTimeline timeline;
    timeline.entries_.reserve(doc.size());
    // Whether the touch is down after the entries read so far, used to refuse a second down or a
    // stray up.
    bool down = false;
    const size_t count = doc.size();
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& item = doc[i];
        auto refuse = [&](std::string_view why) {
            Log::Error("input timeline {0}: entry {1} of {2}: {3}", source, i + 1, count, why);
        };
        if (!item.is_object()) {
            refuse("expected an object with \"time\" and \"type\"");
            return std::nullopt;
        }
        Entry entry;
        if (!FiniteNumber(item, "time", entry.time) || entry.time < 0) {
            refuse("\"time\" must be a number of seconds at or above 0");
            return std::nullopt;
        }
        // Equal times are allowed and keep their file order: 0.5, 0.5 passes, but a following 0.4
        // is refused.
        if (!timeline.entries_.empty() && entry.time < timeline.entries_.back().time) {
            refuse(fmt::format("\"time\" {0} is before the previous entry's {1}", entry.time,
                               timeline.entries_.back().time));
            return std::nullopt;
        }
        auto type = item.find("type");
        std::optional<InputEventType> parsed;
        if (type != item.end() && type->is_string()) parsed = TypeFromName(type->get<std::string>());
        if (!parsed) {
            refuse("\"type\" must be \"down\", \"move\", \"up\", \"back\" or \"focus\"");
            return std::nullopt;
        }
        entry.event.type = *parsed;
        if (entry.event.type == InputEventType::Focus) {
            auto on = item.find("on");
            if (on == item.end() || !on->is_boolean()) {
                refuse("\"on\" must be true (the app comes to the front) or false (it leaves)");
                return std::nullopt;
            }
            entry.event.on = on->get<bool>();
        } else if (entry.event.type != InputEventType::Back) {
            double x = 0, y = 0;
            // Far past any screen, and past what a float holds, is no pixel.
            constexpr double kFar = 1e6;
            // The range is checked as double before the narrowing to float below.
            if (!FiniteNumber(item, "x", x) || !FiniteNumber(item, "y", y) || std::fabs(x) > kFar ||
                std::fabs(y) > kFar) {
                refuse("\"x\" and \"y\" must be numbers of pixels");
                return std::nullopt;
            }
            entry.event.position = {static_cast<float>(x), static_cast<float>(y)};
        }
        if (entry.event.type == InputEventType::Down) {
            if (down) {
                refuse("\"down\" while the touch is already down");
                return std::nullopt;
            }
            down = true;
        } else if (entry.event.type == InputEventType::Up) {
            if (!down) {
                refuse("\"up\" while the touch is not down");
                return std::nullopt;
            }
            down = false;
        }
        timeline.entries_.push_back(entry);
    }
    // An empty array gives an empty timeline, and the last entry may leave the touch down.
    return timeline;
}

// Gives one event a call, so the caller repeats until null to get all that are due. The pointer
// refers to the timeline's own entry.
const InputEvent* InputTimeline::TakeDue(double time) {
    // Ten steps of 0.1 add up to slightly less than 1.0; the slack lets an entry at 1.0 play in
    // that frame instead of the next.
    if (next_ >= entries_.size() || entries_[next_].time > time + kTimeSlack) return nullptr;
    return &entries_[next_++].event;
}

}  // namespace engine
