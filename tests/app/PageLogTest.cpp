// The milestones a page logs, from the splash to the first start panel of the shipped content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStart.h"
#include "app/PageLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

std::vector<std::string> Milestones(const testing_support::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& l : log.lines)
        if (l.text.starts_with("scene ") || l.text.starts_with("start panel")) lines.push_back(l.text);
    return lines;
}

}  // namespace

TEST(PageLogTest, NamesEachSceneOnceAsItWakesAndLeavesAndTheStartButtonWhereATapReachesIt) {
    testing_support::TempDataFolder data;
    testing_support::LogCapture log;
    engine::Runtime runtime;
    ASSERT_TRUE(app::StartGame(runtime, {1, "", PELLOWICK_SOURCE_DIR "/content"}));
    app::PageLog pageLog;
    // The start panel's scale and its buttons' in the frame the panel is reported: all fully up.
    std::vector<float> scales;
    runtime.AddEndOfFrameHook([&] {
        pageLog.AfterFrame();
        if (!scales.empty() || Milestones(log).empty() || !Milestones(log).back().starts_with("start panel"))
            return;
        const game::UITransition* panel = game::UIControl::inst->levelStartUI.Get();
        scales.push_back(panel->gameObject().transform().localScale().x);
        for (const auto& child : panel->childTransitions)
            scales.push_back(child->gameObject().transform().localScale().x);
    });
    for (int frame = 0; frame < 60 * 6; ++frame) runtime.Step(1.0 / 60);
    // The start button is where the start-from-splash timeline taps it (270, 200).
    EXPECT_EQ(Milestones(log), (std::vector<std::string>{"scene splash loaded", "scene splash left",
                                                         "scene main loaded", "scene level_scan loaded",
                                                         "start panel shown, start button at (270, 200)"}));
    EXPECT_EQ(scales, std::vector<float>(5, 1.0f));
}
