/*
 * Runs the shipped splash scene in front of a generated main scene and measures when the main
 * scene takes over. SplashWorld writes both scenes and the build list, then loads scene 0; the
 * tests step the runtime and watch the foreground's alpha and the active scene. Building one
 * object a frame turns the object count into a load time. The timings expect a 0.5 s fade-in, a
 * hold that also waits for the load, and a 0.5 s fade-out.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "game/flow/Splash.h"
#include "support/LogCapture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Reads the real scene from the source tree, so a change to it is tested too. A file that cannot
// be opened gives an empty string.
std::string ShippedSplash() {
    std::ifstream in(std::filesystem::path(PELLOWICK_SOURCE_DIR) / "content" / "scenes" / "splash.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped splash scene over a main scene of `mainObjects` objects built one a frame.
struct SplashWorld {
    // Declared before the runtime, so the content folder is destroyed after it.
    content_test::ContentFolder content;
    engine::Runtime rt;
    // Turns empty when the image is destroyed along with the splash scene, which the frame loop
    // below relies on.
    engine::Ref<engine::Image> foreground;

    explicit SplashWorld(int mainObjects) {
        content.Write("scenes/splash.json", ShippedSplash());
        std::string objects;
        for (int i = 0; i < mainObjects; ++i)
            objects += fmt::format(R"({}{{"id": "o{}"}})", i ? ", " : "", i);
        content.Write("scenes/main.json", R"({"objects": [)" + objects + "]}");
        // The position in this list is the build index: splash 0, main 1.
        content.Write("build.json", R"({"scenes": ["scenes/splash.json", "scenes/main.json"]})");
        // At 60 frames a second, 299 objects take about 5 s and 11 about 0.2 s. Set before the
        // splash scene is loaded.
        engine::SceneManager::SetObjectsPerFrame(1);
        engine::Scene* splash = engine::SceneManager::LoadScene(0);
        // A failed load leaves the foreground empty, and each test stops at its first assertion on
        // it.
        if (!splash) return;
        if (engine::GameObject* o = splash->Find("Splash"))
            if (auto* s = o->GetComponent<game::Splash>()) foreground = s->foreGround;
    }
    static bool MainActive() {
        engine::Scene* main = engine::SceneManager::GetSceneByBuildIndex(1);
        return main && main->isLoaded() && engine::SceneManager::GetActiveScene() == main;
    }
};

}  // namespace

TEST(Splash, TheShippedSceneLoadsWithItsForegroundOpaque) {
    testing_support::LogCapture log;
    SplashWorld w(1);
    ASSERT_TRUE(w.foreground);
    EXPECT_EQ(w.foreground->color.a, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(Splash, ShowsAtLeastTwoSecondsAndWaitsForASlowMainScene) {
    struct Case {
        const char* name;
        int mainObjects;  // one built a frame
        double builtBy;   // seconds until the main scene is built
    };
    for (const Case& c : {Case{"0.2 s load", 11, 0.2}, Case{"5 s load", 299, 5.0}}) {
        SCOPED_TRACE(c.name);
        SplashWorld w(c.mainObjects);
        ASSERT_TRUE(w.foreground);
        w.foreground->color = {0.2f, 0.4f, 0.6f, 1.0f};
        double activatedAt = -1;
        float alphaAtQuarter = -1;
        bool stayedClear = true;
        // At most 600 frames, or 10 s. If the main scene never takes over, activatedAt stays -1
        // and the lower bound below fails.
        for (int frame = 0; frame < 600 && activatedAt < 0; ++frame) {
            w.rt.Step(kStep);
            const double t = w.rt.time();
            if (SplashWorld::MainActive()) activatedAt = t;
            if (!w.foreground) continue;
            // The first frame at or after 0.25 s is halfway through the fade-in, so alpha should
            // be near 0.5. Red and blue must keep their values, as the fade changes alpha only.
            if (alphaAtQuarter < 0 && t >= 0.25) {
                alphaAtQuarter = w.foreground->color.a;
                EXPECT_FLOAT_EQ(w.foreground->color.r, 0.2f);
                EXPECT_FLOAT_EQ(w.foreground->color.b, 0.6f);
            }
            // Between the fades the picture stays uncovered while the load is still going on.
            if (t > 0.55 && t < std::max(1.5, c.builtBy) && w.foreground->color.a != 0.0f)
                stayedClear = false;
        }
        EXPECT_NEAR(alphaAtQuarter, 0.5f, 0.05f);
        EXPECT_TRUE(stayedClear);
        // The later of two limits counts: the 0.2 s load ends at 2.0 s, the minimum, and the 5 s
        // load at 5.0 + 0.5 = 5.5 s.
        EXPECT_GE(activatedAt, std::max(2.0, c.builtBy + 0.5));
        EXPECT_LT(activatedAt, std::max(2.0, c.builtBy + 0.5) + 0.1);
        EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(0), nullptr);  // replaced by the main scene
    }
}

TEST(Splash, TimeThePictureWasAlreadyShownCountsTowardsTheHold) {
    // A page's loading screen showed the picture for `shown` seconds before the game began.
    struct Case {
        double shown;
        int mainObjects;
        double activatedBy;  // the rest of fadeTime + 1 s, or the load, then the fade-out
    };
    // Of the 1.5 s before the fade-out, 1.2 s shown leaves 0.3 s, plus 0.5 s of fade gives 0.8.
    // After 4.0 s nothing is left, so the 0.2 s load plus the fade gives 0.7. With 299 objects the
    // load decides: 5.0 + 0.5.
    for (const Case& c : {Case{1.2, 11, 0.8}, Case{4.0, 11, 0.7}, Case{1.2, 299, 5.5}}) {
        SCOPED_TRACE(fmt::format("shown {} s, {} objects", c.shown, c.mainObjects));
        // Has to be set before the splash scene is loaded and run.
        engine::Application::startPictureSeconds = c.shown;
        SplashWorld w(c.mainObjects);
        ASSERT_TRUE(w.foreground);
        double activatedAt = -1;
        w.rt.Step(kStep);
        EXPECT_EQ(w.foreground->color.a, 0.0f);  // no fade-in: the picture is up from the first frame
        for (int frame = 1; frame < 600 && activatedAt < 0; ++frame) {
            w.rt.Step(kStep);
            if (SplashWorld::MainActive()) activatedAt = w.rt.time();
        }
        EXPECT_GE(activatedAt, c.activatedBy);
        EXPECT_LT(activatedAt, c.activatedBy + 0.1);
    }
    // The value is static and would otherwise carry over into later tests.
    engine::Application::startPictureSeconds = 0.0;
}
