// The interface of the shipped main scene, laid out at phone and tablet shapes: what shows
// together (the start panel, the end of a zone, a won level with a skin offer, the playing HUD)
// never covers itself and stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/PanelRects.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;
using panel_test::LayOut;
using panel_test::Overlap;

// Local to this test; the engine's own class is written engine::Screen below.
struct Screen {
    int width, height;
};

// Only elements of the same group are compared with each other. Win Top Progress stands in two
// groups because the skin offer and the next-level prompt each appear with it, but not with one
// another.
struct Group {
    const char* name;
    std::vector<std::string> elements;
};

const Group kGroups[] = {
    {"start panel",
     {"Start Button", "Time Zone Button", "Gun Skin Button", "Scanner Skin Button", "Zone Progress",
      "Cross Promotion Button"}},
    {"end of a zone", {"Win District", "Win Rescued", "Next Level Prompt"}},
    {"won level with a skin offer", {"Win Top Progress", "Skin Claim Panel"}},
    {"won level, closing", {"Win Top Progress", "Next Level Prompt"}},
    {"playing a scan level", {"Aliens Left", "Crystal Counter Small", "Find Aliens Hint", "Dialogue Box"}},
    {"playing an action level", {"Aliens Left", "Rescue Counter", "Zap Hint", "Destination Box"}},
};

// Phones from 16:9 to 20:9, the layout's own 540 x 1170 among them, and a 3:4 tablet.
const Screen kScreens[] = {{540, 1170}, {1080, 1920}, {1080, 2400}, {720, 1280}, {768, 1024}};

}  // namespace

TEST(PanelLayout, WhatShowsTogetherNeitherOverlapsNorLeavesTheScreen) {
    engine::Runtime rt;
    engine::Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    // The scene is loaded once and never stepped, so no transition runs. LayOut reads placements
    // without scale, which gives hidden panels their full size.
    engine::Scene* main = engine::Content::LoadScene("scenes/main.json", 1);
    ASSERT_TRUE(main);
    auto named = [&](const std::string& name) -> const engine::GameObject* {
        for (const auto& o : main->objects())
            if (o->name() == name) return o.get();
        return nullptr;
    };
    for (const Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        // The size is set before any rectangle is taken, and every rectangle is worked out again
        // for each shape.
        engine::Screen::SetSize(s.width, s.height);
        for (const Group& g : kGroups) {
            SCOPED_TRACE(g.name);
            std::vector<Rect> rects;
            for (const std::string& name : g.elements) {
                const engine::GameObject* o = named(name);
                // A missing name ends the test here, so an element renamed in the scene cannot
                // drop out of the check unnoticed.
                ASSERT_TRUE(o) << name;
                const Rect r = LayOut(*o).rect;
                // Both rectangles are in canvas units from the screen centre, so two opposite
                // corners are enough to show that the element lies inside.
                const Rect screen = LayOut(*named("Interface")).rect;
                EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max()))
                    << name << " leaves the screen: " << r.x << ", " << r.y << " size " << r.width << " x "
                    << r.height;
                rects.push_back(r);
            }
            // Each pair is tested once: six elements make 15 pairs. Rectangles are stored in the
            // order of the names, so the same index serves both. Edges that merely touch do not
            // count as overlapping.
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(Overlap(rects[i], rects[j])) << g.elements[i] << " covers " << g.elements[j];
        }
    }
    // Screen size and content root are global and outlast this test, so both are put back for the
    // tests that follow.
    engine::Screen::SetSize(540, 1170);
    engine::Content::SetRoot({});
}
