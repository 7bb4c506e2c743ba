#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/services/DesktopStoreLinks.h"
#include "engine/services/ScopedService.h"
#include "engine/services/StoreLinks.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::StoreLinks;
using Recorded = engine::ScopedService<StoreLinks, engine::DesktopStoreLinks>;

struct LinkCase {
    const char* what;
    std::string link;
    bool opens;
};

TEST(StoreLinks, OnlyStoreIdentifiersAreOpened) {
    const LinkCase cases[] = {
        {"valid", "market://details?id=com.Pellowick_Games.game2", true},
        {"one letter", "market://details?id=a", true},
        {"empty identifier", "market://details?id=", false},
        {"spaces", "market://details?id=com.example game", false},
        {"leading space", "market://details?id= com.example", false},
        {"shell command", "market://details?id=com.example;rm -rf ~", false},
        {"command substitution", "market://details?id=$(reboot)", false},
        {"path", "market://details?id=../../etc/passwd", false},
        {"query", "market://details?id=com.example&referrer=x", false},
        {"unicode", "market://details?id=com.ex\xC3\xA4mple", false},
        {"newline", "market://details?id=com.example\n", false},
        {"nul", std::string("market://details?id=com.example") + '\0' + "x", false},
        {"other scheme", "https://example.com/?id=com.example", false},
        {"prefix only in the middle", "xmarket://details?id=com.example", false},
    };
    for (const auto& c : cases) {
        Recorded links;
        testing_support::LogCapture log;
        StoreLinks::OpenLink(c.link);
        if (c.opens) {
            EXPECT_EQ(links->opened(), std::vector{c.link}) << c.what;
            EXPECT_TRUE(log.lines.empty()) << c.what;
        } else {
            EXPECT_TRUE(links->opened().empty()) << c.what;
            ASSERT_EQ(log.lines.size(), 1u) << c.what;
            EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error) << c.what;
        }
    }
}

TEST(StoreLinks, RefusalNamesTheLinkEscaped) {
    Recorded links;
    testing_support::LogCapture log;
    StoreLinks::OpenLink("market://details?id=a\nb");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0].text,
        "store link \"market://details?id=a\\nb\" refused: it must be \"market://details?id=\" followed by "
        "letters, digits, '.' or '_'");
}

// A launcher that writes its argument count and arguments to a file next to it.
std::filesystem::path WriteFakeLauncher(const std::filesystem::path& folder) {
    const auto script = folder / "fake-open";
    std::ofstream(script) << "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\n"
                             "printf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    chmod(script.c_str(), 0755);
    return script;
}

TEST(DesktopStoreLinks, LauncherGetsTheWebPageAsItsOnlyArgument) {
    testing_support::TempDataFolder temp;
    const auto launcher = WriteFakeLauncher(temp.root());
    {
        engine::ScopedService<StoreLinks, engine::DesktopStoreLinks> links(launcher.string());
        testing_support::LogCapture log;
        StoreLinks::OpenLink("market://details?id=com.example.game");
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(links->opened(), std::vector<std::string>{"market://details?id=com.example.game"});
    }
    const auto args = temp.root() / "args";
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1", "https://play.google.com/store/apps/details?id=com.example.game"}));
}

TEST(DesktopStoreLinks, MissingLauncherLogsOneErrorAndStillRecords) {
    engine::ScopedService<StoreLinks, engine::DesktopStoreLinks> links("pellowick-no-such-launcher");
    testing_support::LogCapture log;
    StoreLinks::OpenLink("market://details?id=com.example");
    EXPECT_EQ(links->opened(), std::vector<std::string>{"market://details?id=com.example"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].text.starts_with("cannot start pellowick-no-such-launcher to open "))
        << log.lines[0].text;
}

}  // namespace
