// validate on a level whose route pauses for good.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/ContentFolder.h"
#include "engine/content/Validate.h"

// 1e30 is a valid finite number, so parsing alone would accept it; the 600 s limit refuses it. The
// message must name the exact section and waypoint index.
TEST(WaypointContent, ValidateRefusesAPauseTheRideNeverEnds) {
    content_test::ContentFolder folder;
    folder.Write("build.json", R"({"scenes": []})");
    folder.Write("scenes/l.json", R"({"objects": [{"id": "level", "components": [{"type": "LevelControl",
        "fields": {"sections": [{"waypoints": [{"moveDelay": 0.5}, {"moveDelay": 1e30}]}]}}]}]})");
    std::ostringstream out;
    engine::ValidateContent(folder.root() / "scenes/l.json", out);
    EXPECT_NE(out.str().find(
                  "scenes/l.json: object 'level', field 'LevelControl.sections[0].waypoints[1].moveDelay': "
                  "a pause of 1e+30 s at a waypoint; the route would not go on (at most 600 s)\n"),
              std::string::npos)
        << out.str();
    // The 0.5 s pause beside it is within the limit and must draw no complaint.
    EXPECT_EQ(out.str().find("waypoints[0]"), std::string::npos) << out.str();
}
