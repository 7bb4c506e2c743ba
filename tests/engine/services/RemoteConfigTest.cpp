#include <gtest/gtest.h>

#include "engine/services/FileRemoteConfig.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

TEST(FileRemoteConfig, MissingFileIsNotFetchedAndQuiet) {
    testing_support::TempDataFolder temp;
    testing_support::LogCapture log;
    engine::FileRemoteConfig config;
    EXPECT_FALSE(config.IsFetched());
    EXPECT_EQ(config.GetValue("test_name"), "");
    EXPECT_TRUE(log.lines.empty());
}

TEST(FileRemoteConfig, GoodFileGivesValuesAsText) {
    testing_support::TempDataFolder temp;
    temp.Write(engine::FileRemoteConfig::fileName,
               R"({"test_name": "colours", "test_id": 7, "is_baseline": true, "test_value": 0.5,
                   "test_parameter": null, "nested": {"a": [1, 2]}})");
    engine::FileRemoteConfig config;
    EXPECT_TRUE(config.IsFetched());
    EXPECT_EQ(config.GetValue("test_name"), "colours");
    EXPECT_EQ(config.GetValue("test_id"), "7");
    EXPECT_EQ(config.GetValue("is_baseline"), "true");
    EXPECT_EQ(config.GetValue("test_value"), "0.5");
    EXPECT_EQ(config.GetValue("test_parameter"), "");
    EXPECT_EQ(config.GetValue("nested"), R"({"a":[1,2]})");
    EXPECT_EQ(config.GetValue("absent"), "");
}

TEST(FileRemoteConfig, BadFileLogsOneErrorAndIsNotFetched) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"broken JSON", R"({"test_name": )", "is not valid JSON"},
        {"empty file", "", "is not valid JSON"},
        {"number past a double", R"({"exp_a": 1e999})", "is not valid JSON (broken JSON: number overflow"},
        {"deep nesting", R"({"exp_a": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "is not valid JSON (JSON nested deeper than 128 levels"},
        {"an array", R"(["test_name", "colours"])", "is not a JSON object of keys and values"},
        {"a string", R"("colours")", "is not a JSON object of keys and values"},
    };
    for (const auto& c : cases) {
        testing_support::TempDataFolder temp;
        temp.Write(engine::FileRemoteConfig::fileName, c.text);
        testing_support::LogCapture log;
        engine::FileRemoteConfig config;
        EXPECT_FALSE(config.IsFetched()) << c.what;
        EXPECT_EQ(config.GetValue("test_name"), "") << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error) << c.what;
        const std::string prefix = "remote configuration " +
                                   (temp.data() / engine::FileRemoteConfig::fileName).string() + " " +
                                   c.error;
        EXPECT_TRUE(log.lines[0].text.starts_with(prefix)) << c.what << ": " << log.lines[0].text;
    }
}

}  // namespace
