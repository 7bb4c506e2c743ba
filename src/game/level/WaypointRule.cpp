// `validate`: a route pause (`moveDelay`, in any waypoint of any component) long enough that the
// ride never goes on in play. A level is a minute or two; ten minutes at one waypoint is a typo.
#include <fmt/format.h>

#include <string>

#include "engine/content/ContentRules.h"

namespace game {

namespace {

constexpr double kLongestPause = 600.0;

// `value` is at most kMaxJsonDepth deep: the reader refuses deeper files.
void CheckPauses(const engine::content::Json& value, const std::string& object, const std::string& field,
                 engine::content::FileProblems& problems) {
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CheckPauses(value[i], object, fmt::format("{}[{}]", field, i), problems);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, v] : value.items()) {
        const std::string at = field.empty() ? key : field + "." + key;
        if (key == "moveDelay" && v.is_number() && v.get<double>() > kLongestPause)
            problems.Add(object, at,
                         fmt::format("a pause of {} s at a waypoint; the ride would not go on (at most {} s)",
                                     v.get<double>(), kLongestPause));
        else
            CheckPauses(v, object, at, problems);
    }
}

void CheckWaypoints(const engine::content::Json& document, engine::content::FileProblems& problems) {
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) return;
    for (const auto& object : *objects) {
        const auto components = object.is_object() ? object.find("components") : object.end();
        if (!object.is_object() || components == object.end() || !components->is_array()) continue;
        const std::string id = object.value("id", std::string());
        for (const auto& component : *components) {
            if (!component.is_object()) continue;
            const auto fields = component.find("fields");
            if (fields != component.end())
                CheckPauses(*fields, id, component.value("type", std::string()), problems);
        }
    }
}

const bool kWaypointRule = engine::content::AddContentRule(&CheckWaypoints);

}  // namespace

}  // namespace game
