#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/services/FileAnalytics.h"
#include "engine/services/JsonLines.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::Analytics;
using nlohmann::json;

TEST(FileAnalytics, AppendsOneJsonLineAnEvent) {
    testing_support::TempDataFolder temp;
    engine::FileAnalytics analytics;
    analytics.LevelEvent(Analytics::LevelStatus::Start, 4);
    analytics.CustomEvent("CrossPromoTapped", Analytics::BackEnd::Gameplay);
    analytics.CustomEvent("CrossPromoTapped", Analytics::BackEnd::App);
    analytics.LevelEvent(Analytics::LevelStatus::Fail, 4);
    analytics.LevelEvent(Analytics::LevelStatus::Complete, 12);

    EXPECT_EQ(temp.Lines(engine::FileAnalytics::fileName),
              (std::vector<std::string>{
                  R"({"event":"level","status":"start","level":4})",
                  R"({"event":"custom","name":"CrossPromoTapped","backEnd":"gameplay"})",
                  R"({"event":"custom","name":"CrossPromoTapped","backEnd":"app"})",
                  R"({"event":"level","status":"fail","level":4})",
                  R"({"event":"level","status":"complete","level":12})",
              }));
}

TEST(FileAnalytics, AwkwardNamesStayOneParsableLine) {
    testing_support::TempDataFolder temp;
    const std::string names[] = {"Crystal Collected ", "quote \" and \\ slash", "two\nlines", "tab\there"};
    engine::FileAnalytics analytics;
    for (const auto& name : names) analytics.CustomEvent(name, Analytics::BackEnd::Gameplay);
    analytics.CustomEvent("bad \xff\xfe utf-8", Analytics::BackEnd::Gameplay);

    const auto lines = temp.Lines(engine::FileAnalytics::fileName);
    ASSERT_EQ(lines.size(), std::size(names) + 1);
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(json::parse(lines[i])["name"], names[i]);
    EXPECT_EQ(json::parse(lines.back())["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8");
}

TEST(FileAnalytics, KeepsEventsOfEarlierRuns) {
    testing_support::TempDataFolder temp;
    engine::FileAnalytics().LevelEvent(Analytics::LevelStatus::Start, 1);
    engine::FileAnalytics().LevelEvent(Analytics::LevelStatus::Start, 2);
    EXPECT_EQ(temp.Lines(engine::FileAnalytics::fileName).size(), 2u);
}

TEST(FileAnalytics, UnwritableFileLogsAnErrorAndGoesOn) {
    testing_support::TempDataFolder temp;
    std::filesystem::create_directories(temp.data() / engine::FileAnalytics::fileName);

    testing_support::LogCapture log;
    engine::FileAnalytics().CustomEvent("x", Analytics::BackEnd::App);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
}

}  // namespace

TEST(FileAnalytics, LongPlayRotatesTheFileAtItsSizeLimit) {
    testing_support::TempDataFolder temp;
    engine::FileAnalytics analytics;
    const auto file = temp.data() / engine::FileAnalytics::fileName;
    const std::string line = R"({"event":"level","status":"complete","level":1000000})";
    const int events = static_cast<int>(2.5 * engine::kJsonLinesRotateBytes / (line.size() + 1));
    for (int i = 0; i < events; ++i) analytics.LevelEvent(Analytics::LevelStatus::Complete, 1000000);
    const auto older = std::filesystem::path(file.string() + ".1");
    EXPECT_LE(std::filesystem::file_size(file), engine::kJsonLinesRotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), engine::kJsonLinesRotateBytes);
    EXPECT_GT(std::filesystem::file_size(older), engine::kJsonLinesRotateBytes - line.size() - 1);
    // Every line whole: the newest events are all there, in the file and the one before it.
    const auto lines = temp.Lines(engine::FileAnalytics::fileName);
    ASSERT_FALSE(lines.empty());
    for (const std::string& l : lines) EXPECT_EQ(l, line);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}
