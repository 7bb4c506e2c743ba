#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/ShaderWarmUp.h"

using namespace engine;
using namespace window_testing;

namespace {

class ShaderWarmUpTest : public GlFixture {};

}  // namespace

// The warm-up goes through the level's states, waits while only the screen's remain, then draws
// those once asked; GL refuses none of its draws.
TEST_F(ShaderWarmUpTest, DrawsTheLevelsStatesFirstAndTheScreensOnlyWhenAsked) {
    SceneRenderer scene;
    ShaderWarmUp warmUp(scene, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    for (int step = 0; step < 100; ++step) warmUp.Step(false);
    EXPECT_FALSE(warmUp.done()) << "without the screen's states it waits, it does not end";
    int screenSteps = 0;
    while (warmUp.Step(true)) ++screenSteps;
    EXPECT_TRUE(warmUp.done());
    EXPECT_GT(screenSteps, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawn offscreen, and GL left as a frame leaves it: a scene with every pass (the sun's shadow, a
// screen half on over the X-ray view, the interface) looks the same before the warm-up and after
// all of it.
TEST_F(ShaderWarmUpTest, ThePictureIsTheSameBeforeAndAfterIt) {
    DemoScene scene = BuildDemoScene(*runtime);
    scene.SetScreenAmount(0.5f);
    renderer->SetAdaptiveQuality(false);
    renderer->WarmUpScreens();
    runtime->Step(1.0 / 60);
    const int width = window->framebufferWidth(), height = window->framebufferHeight();
    renderer->Render(width, height, 1.0);
    std::vector<uint8_t> before;
    renderer->ReadPixels(before);
    for (int frame = 0; frame < 40; ++frame) renderer->Render(width, height, 1.0);
    renderer->ReadPixels(pixels);
    ASSERT_EQ(pixels.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) differ += pixels[i] != before[i];
    EXPECT_EQ(differ, 0u) << "of " << pixels.size() << " bytes";
}
