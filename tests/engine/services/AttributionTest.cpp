#include <gtest/gtest.h>

#include "engine/services/FileAttribution.h"
#include "support/TempDataFolder.h"

namespace {

TEST(FileAttribution, TracksTokenAndCallbackParametersInOrder) {
    testing_support::TempDataFolder temp;
    engine::AttributionEvent event("abc123");
    event.AddCallbackParameter("test_name", "colours");
    event.AddCallbackParameter("test_id", "");
    event.AddCallbackParameter("is_baseline", "true");
    event.AddCallbackParameter("test_name", "shapes");

    engine::FileAttribution attribution;
    attribution.TrackEvent(event);
    attribution.TrackEvent(engine::AttributionEvent("abc123"));

    EXPECT_EQ(
        temp.Lines(engine::FileAttribution::fileName),
        (std::vector<std::string>{
            R"({"event":"track","token":"abc123","callbackParameters":{"test_name":"shapes","test_id":"","is_baseline":"true"}})",
            R"({"event":"track","token":"abc123","callbackParameters":{}})",
        }));
}

}  // namespace
