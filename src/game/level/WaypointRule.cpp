// `validate`: a route pause (`moveDelay`) long enough that the ride, walk or drive never goes on
// in play. A level lasts a minute or two; ten minutes at one waypoint is a typo.
#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "engine/content/ContentRules.h"
#include "game/level/LevelControl.h"
#include "game/level/Waypoint.h"
#include "game/props/FallOffVehicle.h"
#include "game/props/MovingCar.h"
#include "game/scripted/SAMoveWaypoints.h"

namespace game {

namespace {

// In seconds. The test is strictly greater, so a pause of exactly 600 passes and 600.5 is
// reported.
constexpr float kLongestPause = 600.0f;

// Reports each waypoint whose pause is too long, not just the first. The field argument is the
// route's path inside the owner, and the index is added here: "sections[2].waypoints" with i = 0
// gives "sections[2].waypoints[0].moveDelay".
void CheckRoute(const engine::Component& owner, std::string_view field, const std::vector<Waypoint>& route,
                engine::content::ContentCheck& check) {
    for (size_t i = 0; i < route.size(); ++i)
        if (route[i].moveDelay > kLongestPause)
            check.Problem(
                owner, fmt::format("{}[{}].moveDelay", field, i),
                fmt::format("a pause of {} s at a waypoint; the route would not go on (at most {} s)",
                            route[i].moveDelay, kLongestPause));
}

// Runs CheckRoute over the routes of four component types. A new component with a Waypoint list
// needs its own block here, or its pauses go unchecked.
void RoutePauses(const engine::content::ContentObjects& objects, engine::content::ContentCheck& check) {
    using engine::content::ForEachComponent;
    // A section holds two routes, the ride in and the rescue ride, and the path names which one is
    // at fault.
    ForEachComponent<LevelControl>(objects, [&](const LevelControl& level) {
        for (size_t s = 0; s < level.sections.size(); ++s) {
            CheckRoute(level, fmt::format("sections[{}].waypoints", s), level.sections[s].waypoints, check);
            CheckRoute(level, fmt::format("sections[{}].rescueRoute", s), level.sections[s].rescueRoute,
                       check);
        }
    });
    ForEachComponent<SAMoveWaypoints>(objects, [&](const SAMoveWaypoints& move) {
        CheckRoute(move, "moveWaypoints", move.moveWaypoints, check);
    });
    ForEachComponent<MovingCar>(
        objects, [&](const MovingCar& car) { CheckRoute(car, "waypoints", car.waypoints, check); });
    ForEachComponent<FallOffVehicle>(
        objects, [&](const FallOffVehicle& v) { CheckRoute(v, "waypoints", v.waypoints, check); });
}

// Registration is what hooks the rule in; RoutePauses has no direct caller in this file.
ENGINE_REGISTER_CONTENT_RULE(RoutePauses);

}  // namespace

}  // namespace game
