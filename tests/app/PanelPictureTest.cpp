// The start panel as the window draws it once every level has been attempted (the time-zone
// button shows):
// a point of each button reads that button's own colour, so nothing is drawn over it. Skipped
// where no display opens (scripts/screenshot-check.sh runs it under a virtual display).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/PanelRects.h"
#include "app/WindowedRun.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/ImagePath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/ui/Image.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SaveManager.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Sample {
    const char* element;
    float fx, fy;  // where in the element, as fractions of its rectangle
    int r, g, b;   // its own colour there
    // The picture the game puts in it (white in the scene file), whose texel it shows there.
    const char* picture = nullptr;
};

// Edges of the skin buttons (their chosen-skin pictures fill the middle), of the time-zone
// button (its label fills the middle) and of the cross-promotion button (its icon does).
const Sample kSamples[] = {
    {"Time Zone Button", 0.04f, 0.5f, 77, 102, 204},
    {"Gun Skin Button", 0.04f, 0.5f, 64, 77, 128},
    {"Gun Skin Button", 0.96f, 0.5f, 64, 77, 128},
    {"Scanner Skin Button", 0.04f, 0.5f, 64, 77, 128},
    {"Scanner Skin Button", 0.96f, 0.5f, 64, 77, 128},
    {"Cross Promotion Button", 0.1f, 0.5f, 158, 97, 235},
    {"Cross Promotion Icon", 0.5f, 0.4f, 255, 255, 255},
    // Every level played: the campaign goes round to the second zone.
    {"Next Zone Badge", 0.5f, 0.5f, 255, 255, 255, "zones/ancient_egypt"},
};

}  // namespace

TEST(PanelPicture, TheStartPanelsButtonsShowTheirOwnColours) {
    testing_support::TempDataFolder data;
    const auto save = game::SaveFile::FromJson(
        R"({"versionOnSave": "0.1.0", "lastFunnelNo": 0, "highestLevel": 36, "totalLevelsCompleted": 38,
            "levelSectionsCompleted": 0, "alienSkinsUnlocked": [true], "alienSkinsClaimed": [true],
            "gunSkinsUnlocked": [true], "gunSkinsClaimed": [true], "scannerSkinsUnlocked": [true],
            "scannerSkinsClaimed": [true], "nextReward": [0], "progressToNextReward": [0],
            "chosenSkins": [0, 0, 0], "collectedCrystals": [], "alreadyRated": true})",
        nullptr);
    ASSERT_TRUE(save && save->WriteTo(game::SaveManager::SavePath()));
    testing_support::TempFolder out{"pellowick-panels"};
    app::WindowedOptions options;
    options.start.contentDir = PELLOWICK_SOURCE_DIR "/content";
    options.screenshotPath = (out.path() / "start.png").string();
    options.screenshotAt = 6.0;
    const int code = app::RunWindowedGame(options);
    if (code == engine::kNoWindow) {
        const char* required = std::getenv("PELLOWICK_REQUIRE_DISPLAY");
        if (required && *required && std::string(required) != "0") FAIL() << "no window opens";
        GTEST_SKIP() << "no display to open a window on";
    }
    ASSERT_EQ(code, 0);

    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> png(
        stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 3), stbi_image_free);
    ASSERT_TRUE(png);
    ASSERT_EQ(w, engine::Screen::width());
    ASSERT_EQ(h, engine::Screen::height());

    // The layout of the same scene, read again without playing it.
    engine::Runtime rt;
    engine::Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    engine::Scene* main = engine::Content::LoadScene("scenes/main.json", 1);
    ASSERT_TRUE(main);
    const float scale = static_cast<float>(w) / 540.0f;
    for (const Sample& s : kSamples) {
        const engine::GameObject* element = nullptr;
        for (const auto& o : main->objects())
            if (o->name() == s.element) element = o.get();
        ASSERT_TRUE(element) << s.element;
        const engine::Rect r = panel_test::LayOut(*element).rect;
        const int x = static_cast<int>(w * 0.5f + (r.x + r.width * s.fx) * scale);
        const int y = static_cast<int>(h * 0.5f + (r.y + r.height * s.fy) * scale);
        const unsigned char* p = png.get() + ((h - 1 - y) * w + x) * 3;  // the PNG's rows run top down
        const auto near = [](int a, int b) { return std::abs(a - b) <= 16; };
        // An element drawn with a sprite shows its colour times the sprite's texel there.
        int own[3] = {s.r, s.g, s.b};
        const auto* image = element->GetComponent<engine::Image>();
        const std::string spriteName = s.picture ? s.picture : image ? image->sprite : "";
        if (!spriteName.empty()) {
            const std::string file = engine::content::ResolveImagePath(spriteName);
            ASSERT_FALSE(file.empty()) << spriteName;
            int sw = 0, sh = 0, sn = 0;
            std::unique_ptr<unsigned char, void (*)(void*)> sprite(
                stbi_load((engine::Content::Root() / file).string().c_str(), &sw, &sh, &sn, 3),
                stbi_image_free);
            ASSERT_TRUE(sprite) << file;
            const int tx = std::clamp(static_cast<int>(s.fx * sw), 0, sw - 1);
            const int ty = std::clamp(static_cast<int>((1.0f - s.fy) * sh), 0, sh - 1);
            for (int c = 0; c < 3; ++c) own[c] = own[c] * sprite.get()[(ty * sw + tx) * 3 + c] / 255;
        }
        EXPECT_TRUE(near(p[0], own[0]) && near(p[1], own[1]) && near(p[2], own[2]))
            << fmt::format("{0} at ({1}, {2}) reads ({3}, {4}, {5}), its own colour is ({6}, {7}, {8})",
                           s.element, x, y, p[0], p[1], p[2], own[0], own[1], own[2]);
    }
    engine::Content::SetRoot({});
}
