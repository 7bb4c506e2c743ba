#pragma once
// A GL fixture with a content folder of its own, where a test writes images and material files
// and loads them the way the game does (through the content folder and the material library).
#include <stb/stb_image_write.h>

#include <fstream>

#include "GlFixture.h"
#include "engine/content/Content.h"
#include "support/TempFolder.h"

namespace window_testing {

using Rgba = std::array<uint8_t, 4>;

// Texel colours the picture tests paint and look for.
inline constexpr Rgba kRed{230, 20, 20, 255}, kGreen{20, 200, 20, 255}, kBlue{20, 20, 230, 255},
    kWhite{255, 255, 255, 255};

inline engine::Color ToColor(Rgba c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

class ContentFixture : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        engine::MaterialLibrary::Clear();
        UseXrayLayers();
        engine::Content::SetRoot(folder.path());
        runtime->SetActiveScene(runtime->CreateScene("pictures", 1));
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        GlFixture::TearDown();
        engine::Content::SetRoot({});
        engine::MaterialLibrary::Clear();
    }

    // A PNG of four quadrants: top left, top right, bottom left, bottom right.
    void WriteQuadrants(const std::string& path, Rgba tl, Rgba tr, Rgba bl, Rgba br, int size = 64) {
        std::vector<uint8_t> pixels(static_cast<size_t>(size * size) * 4);
        for (int y = 0; y < size; ++y)  // row 0 is the top
            for (int x = 0; x < size; ++x) {
                const Rgba& c = y < size / 2 ? (x < size / 2 ? tl : tr) : (x < size / 2 ? bl : br);
                std::copy(c.begin(), c.end(), &pixels[static_cast<size_t>(y * size + x) * 4]);
            }
        std::filesystem::create_directories((folder.path() / path).parent_path());
        ASSERT_TRUE(
            stbi_write_png((folder.path() / path).string().c_str(), size, size, 4, pixels.data(), size * 4));
    }
    void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.path() / path).parent_path());
        std::ofstream(folder.path() / path) << text;
    }
    engine::Vector3 Screen(const engine::Vector3& world) const { return camera->WorldToScreenPoint(world); }

    testing_support::TempFolder folder;
    engine::Camera* camera = nullptr;
};

}  // namespace window_testing
