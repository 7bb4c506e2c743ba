#pragma once
// A hidden window with a GL context and a frame renderer, or a skipped test where no display
// opens (plain `ctest`; scripts/screenshot-check.sh runs these under a virtual display).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DemoScene.h"
#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/desktop/Window.h"
#include "engine/gl/FrameRenderer.h"
#include "support/LogCapture.h"

namespace window_testing {

// Set by scripts/screenshot-check.sh, so a broken virtual display fails instead of skipping.
inline bool DisplayRequired() {
    const char* v = std::getenv("PELLOWICK_REQUIRE_DISPLAY");
    return v && *v && std::string(v) != "0";
}

// An X server resets when its last client leaves and refuses connections meanwhile; a test that
// starts just then tries again.
inline std::unique_ptr<engine::Window> OpenTestWindow(const engine::WindowOptions& options,
                                                      std::string& why) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        testing_support::LogCapture quiet;  // the skip says it; no error line in the output
        if (auto w = engine::Window::Open(options)) return w;
        if (!quiet.lines.empty()) why = quiet.lines.front().text;
        if (!std::getenv("DISPLAY")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

struct Rgb {
    int r, g, b;
};

class GlFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::WindowOptions options;
        options.visible = false;
        std::string why;
        window = OpenTestWindow(options, why);
        if (!window) {
            if (DisplayRequired()) FAIL() << "PELLOWICK_REQUIRE_DISPLAY is set but no window opens: " << why;
            GTEST_SKIP() << "no display to open a window on: " << why;
        }
        renderer = std::make_unique<engine::FrameRenderer>();
        ASSERT_TRUE(renderer->valid());
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        renderer.reset();
        window.reset();
    }

    engine::RenderStats Draw() {
        runtime->Step(1.0 / 60);
        stats = renderer->Render(window->framebufferWidth(), window->framebufferHeight(), runtime->time());
        renderer->ReadPixels(pixels);
        return stats;
    }
    // Pixel at screen coordinates (origin bottom left, like the engine).
    Rgb At(int x, int y) const {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < renderer->width() && y < renderer->height()) << x << ", " << y;
        x = std::clamp(x, 0, renderer->width() - 1);
        y = std::clamp(y, 0, renderer->height() - 1);
        const size_t i = (static_cast<size_t>(renderer->height() - 1 - y) * renderer->width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb At(const engine::Vector3& screenPoint) const {
        return At(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::FrameRenderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    engine::RenderStats stats;
    std::vector<uint8_t> pixels;
};

inline bool Near(Rgb p, const engine::Color& c, int tolerance = 12) {
    const auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
           std::abs(p.b - ch(c.b)) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

}  // namespace window_testing
