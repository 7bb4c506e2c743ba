/*
 * Draws sprites and texts with the real renderer and compares single pixels of the picture with
 * the expected colours. The tests write the image and JSON files they need, put objects under the
 * canvas that SetUp made, call Draw() and sample at offsets from the middle of the screen. One
 * canvas unit is one pixel, so sizes set on a RectTransform translate directly into sample
 * offsets. A changed property shows only in a new frame, so Draw() comes between a change and its
 * check.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace window_testing;

namespace {

class SpritePictureTest : public ContentFixture {
  protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here before any object is created.
        if (IsSkipped()) return;
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        canvas = c->AddComponent<Canvas>();
        canvas->referenceResolution = {0, 0};  // one canvas unit a pixel
    }
    // A 200 x 200 image centred on the screen.
    Image* Picture(const std::string& sprite) {
        GameObject* o = GameObject::Create("Picture", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors on one point sizeDelta is the size itself, so the picture reaches 100
        // pixels from the centre to each side.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = {200, 200};
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    // Positive dy goes up: (-50, 50) lies in the top-left quarter of a Picture().
    Rgb AtCentre(float dx, float dy) const {
        return At(static_cast<int>(renderer->width() / 2 + dx),
                  static_cast<int>(renderer->height() / 2 + dy));
    }

    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(SpritePictureTest, SpritesDrawTheirImageTintedAndFilled) {
    WriteQuadrants("sprites/quads.png", kRed, kGreen, kBlue, kWhite);
    Image* image = Picture("sprites/quads");
    Draw();
    EXPECT_TRUE(Near(AtCentre(-50, 50), ToColor(kRed), 16)) << AtCentre(-50, 50);
    EXPECT_TRUE(Near(AtCentre(50, -50), ToColor(kWhite), 16)) << AtCentre(50, -50);

    // Half of the 200 pixels is filled, x from -100 to 0, so the sample at -50 is on the sprite
    // and the one at 50 shows the background. The tint multiplies the sprite's own colour, so blue
    // comes out at half its strength.
    image->color = Color(0.5f, 0.5f, 0.5f, 1);
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Draw();
    EXPECT_TRUE(Near(AtCentre(-50, -50), ToColor(kBlue) * Color(0.5f, 0.5f, 0.5f, 1), 16))
        << "tinted " << AtCentre(-50, -50);
    EXPECT_TRUE(Near(AtCentre(50, -50), kBackground)) << "not filled " << AtCentre(50, -50);

    image->fillMethod = FillMethod::Radial360;
    image->fillAmount = 0.25f;  // from the bottom, clockwise: the bottom-left quarter
    image->color = Color(1.0f);
    Draw();
    EXPECT_TRUE(Near(AtCentre(-50, -50), ToColor(kBlue), 16)) << AtCentre(-50, -50);
    EXPECT_TRUE(Near(AtCentre(-50, 50), kBackground)) << AtCentre(-50, 50);
}

TEST_F(SpritePictureTest, ShortNamesAtlasRectanglesAndNineSliceBorders) {
    // A 64 x 64 atlas; the sprite is its bottom-right quadrant, all white, with a 16-pixel red frame
    // painted into it by a second image so the border shows.
    WriteQuadrants("sprites/ui/atlas.png", kRed, kGreen, kBlue, kWhite);
    // The rectangle is x, y, width and height with y counted from the bottom: x 32 and y 0 pick
    // the white quadrant. The sample below lies top left in the picture, where the whole atlas
    // would show red.
    WriteFile("sprites/ui/atlas.sprite.json", R"({"rect": [32, 0, 32, 32]})");
    Image* image = Picture("ui/atlas");  // found under sprites/
    Draw();
    EXPECT_TRUE(Near(AtCentre(-60, 60), ToColor(kWhite), 16)) << "only the rectangle " << AtCentre(-60, 60);

    // Nine-slice: a 64-pixel frame, red 16 pixels round a white middle. Sliced on a 200-pixel
    // panel its border stays 16 pixels wide; stretched it would be 50.
    std::vector<uint8_t> frame(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 16 || y < 16 || x >= 48 || y >= 48;
            std::copy_n((edge ? kRed : kWhite).begin(), 4, &frame[static_cast<size_t>(y * 64 + x) * 4]);
        }
    ASSERT_TRUE(
        stbi_write_png((folder.path() / "sprites/frame.png").string().c_str(), 64, 64, 4, frame.data(), 256));
    WriteFile("sprites/frame.sprite.json", R"({"border": [16, 16, 16, 16]})");
    image->sprite = "sprites/frame";
    struct Case {
        ImageType type;
        Rgba at70;  // 70 pixels left of the centre: 30 in from the edge
    };
    // Stretched, 64 pixels become 200 and the 16-pixel border 50, so 30 pixels in is still red;
    // sliced, the border ends at 16 and the same spot is white. The sample at -92 is 8 pixels in
    // and red either way.
    for (const Case& c : {Case{ImageType::Simple, kRed}, Case{ImageType::Sliced, kWhite}}) {
        image->type = c.type;
        Draw();
        EXPECT_TRUE(Near(AtCentre(-92, 0), ToColor(kRed), 16)) << "the edge " << AtCentre(-92, 0);
        EXPECT_TRUE(Near(AtCentre(-70, 0), ToColor(c.at70), 16))
            << static_cast<int>(c.type) << ": " << AtCentre(-70, 0);
    }
    testing_support::LogCapture log;
    image->sprite = "sprites/nowhere";
    Draw();
    Draw();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line for the missing sprite";
    const Rgb p = AtCentre(-93, 0);
    // The sample may land on either kind of square of the checker, so a magenta and a dark pixel
    // both pass.
    EXPECT_TRUE((p.r > 200 && p.g < 60 && p.b > 200) || (p.r < 70 && p.g < 70)) << "the checker " << p;
}

TEST_F(SpritePictureTest, TextsInTheWorldAndOutlinedLabelsShow) {
    GameObject* title = GameObject::Create("Title");
    title->transform().SetPosition({0, 0, 3});
    auto* text = title->AddComponent<Text>();
    text->text = "MMMM";
    text->fontSize = 0.4f;
    text->alignment = TextAlignment::Center;
    text->color = Color(1, 1, 0, 1);
    Draw();
    int yellow = 0;
    for (int x = -150; x < 150; x += 3) {
        const Rgb p = AtCentre(static_cast<float>(x), 0);
        yellow += p.r > 200 && p.g > 200 && p.b < 80;
    }
    EXPECT_GT(yellow, 10) << "letters in the world, where the camera sees them";
    // Counts near-black pixels along the middle row. The check for 0 below shows that neither the
    // scene nor the plain letters add to the count, so what is found later comes from the outline.
    const auto darkAcross = [&] {
        int dark = 0;
        for (int x = -150; x < 150; ++x) {
            const Rgb p = AtCentre(static_cast<float>(x), 0);
            dark += p.r < 25 && p.g < 25 && p.b < 25;
        }
        return dark;
    };
    // White letters in the world read over the scene by an outline given in screen pixels, as on
    // the interface.
    text->text = "IIII";
    text->color = Color(1, 1, 1, 1);
    Draw();
    EXPECT_EQ(darkAcross(), 0) << "no outline unless the text asks";
    text->outlineWidth = 3;
    text->outlineColor = Color(0, 0, 0, 1);
    Draw();
    EXPECT_GT(darkAcross(), 8) << "a dark outline round the white letters in the world";
    // The title's outline crosses the same row and would be counted as the label's.
    title->SetActive(false);

    GameObject* o = GameObject::Create("Label", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {300, 80};
    auto* label = o->AddComponent<Text>();
    label->text = "IIII";
    label->fontSize = 60;
    label->alignment = TextAlignment::Center;
    label->color = Color(1, 1, 1, 1);
    label->outlineWidth = 3;
    label->outlineColor = Color(0, 0, 0, 1);
    Draw();
    EXPECT_GT(darkAcross(), 8) << "a dark outline round the white letters";
}
