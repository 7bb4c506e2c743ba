#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Attribution.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ScopedService.h"
#include "game/flow/GameControl.h"
#include "game/ui/ServiceSettings.h"
#include "support/LogCapture.h"

using game::ServiceSettings;
using Parameters = std::vector<std::pair<std::string, std::string>>;

namespace {

class FakeRemoteConfig : public engine::RemoteConfig {
  public:
    std::map<std::string, std::string, std::less<>> values;
    std::string GetValue(std::string_view key) override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    bool IsFetched() override { return !values.empty(); }
};

class RecordingAttribution : public engine::Attribution {
  public:
    std::vector<engine::AttributionEvent> tracked;
    void TrackEvent(const engine::AttributionEvent& event) override { tracked.push_back(event); }
};

// The settings as the build gives them, put back after the test.
struct ScopedSettings {
    ServiceSettings saved = ServiceSettings::Current();
    ~ScopedSettings() { ServiceSettings::Current() = saved; }
};

// A started game controller, stepped at 60 frames a second.
struct StartedGame {
    engine::ScopedService<engine::RemoteConfig, FakeRemoteConfig> config;
    engine::ScopedService<engine::Attribution, RecordingAttribution> attribution;
    engine::Runtime rt;

    void Start() { engine::GameObject::Create("Game")->AddComponent<game::GameControl>(); }
    void StepTo(double seconds) {
        while (engine::Time::time() < seconds) rt.Step(1.0 / 60.0);
    }
};

TEST(ExperimentForwarding, SendsTheExperimentValuesOnceAfterThirtySeconds) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> config;
        Parameters parameters;
    } cases[] = {
        {"configuration arrived",
         {{"test_value", "blue"},
          {"test_name", "colours"},
          {"is_baseline", "false"},
          {"test_id", "7"},
          {"test_parameter", "tint"},
          {"other", "x"}},
         {{"test_name", "colours"},
          {"test_id", "7"},
          {"test_parameter", "tint"},
          {"is_baseline", "false"},
          {"test_value", "blue"}}},
        {"nothing arrived",
         {},
         {{"test_name", ""},
          {"test_id", ""},
          {"test_parameter", ""},
          {"is_baseline", ""},
          {"test_value", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSettings settings;
        ServiceSettings::Current().attributionEventToken = "ab12CD";
        StartedGame g;
        g.Start();
        g.config->values = c.config;  // what has arrived by the time the event goes out
        g.StepTo(29.95);
        EXPECT_TRUE(g.attribution->tracked.empty());
        g.StepTo(30.05);
        ASSERT_EQ(g.attribution->tracked.size(), 1u);
        EXPECT_EQ(g.attribution->tracked[0].eventToken(), "ab12CD");
        EXPECT_EQ(g.attribution->tracked[0].callbackParameters(), c.parameters);
        g.StepTo(95.0);
        EXPECT_EQ(g.attribution->tracked.size(), 1u);
    }
}

TEST(ExperimentForwarding, ABadTokenSendsNothingAndIsNotLogged) {
    ScopedSettings settings;
    ServiceSettings::Current().attributionEventToken = "secret-token";
    StartedGame g;
    testing_support::LogCapture log;
    g.Start();
    g.StepTo(31.0);
    EXPECT_TRUE(g.attribution->tracked.empty());
    EXPECT_TRUE(
        log.HasError("attribution event token must be six letters and digits; experiment values not sent"));
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

TEST(ServiceSettings, EventTokensAreSixLettersAndDigits) {
    struct Case {
        const char* token;
        bool valid;
    } cases[] = {{"pw7k2q", true},  {"ABC123", true}, {"abc12", false},  {"abc1234", false},
                 {"abc 12", false}, {"", false},      {"abc-12", false}, {"abc\n12", false}};
    for (const Case& c : cases) EXPECT_EQ(ServiceSettings::IsValidEventToken(c.token), c.valid) << c.token;
    EXPECT_TRUE(ServiceSettings::IsValidEventToken(ServiceSettings().attributionEventToken));
}

}  // namespace
