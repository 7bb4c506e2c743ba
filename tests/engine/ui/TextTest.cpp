#include <gtest/gtest.h>

#include <array>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;
using TextTest = ui_testing::UiFixture;

namespace {
const Color32 kRed{255, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};
}  // namespace

TEST_F(TextTest, CharacterColoursLastUntilTheTextOrItsColourChanges) {
    auto* label = Box("label", {0, 0}, {300, 50})->gameObject().AddComponent<Text>();
    label->text = "Hi there";
    ASSERT_EQ(label->characterCount(), 8);
    label->SetCharacterAlpha(0, 0);
    label->SetCharacterColor(1, kRed);
    auto kept = [&] {
        return label->vertexColors(0)[2] == Color32{255, 255, 255, 0} && label->vertexColors(1)[3] == kRed;
    };
    EXPECT_TRUE(kept());
    label->text = "Hi there";  // the same text
    label->fontSize = 20;      // only moves the quads
    label->alignment = TextAlignment::Center;
    (void)label->characters();
    EXPECT_TRUE(kept());

    label->text = "Hi there!";
    EXPECT_EQ(label->characterCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(label->vertexColors(i), (std::array<Color32, 4>{kWhite, kWhite, kWhite, kWhite}));

    label->SetCharacterColor(2, kRed);
    label->color = {0, 0, 1, 0.5f};  // a new colour repaints every character
    EXPECT_EQ(label->vertexColors(2)[0], (Color32{0, 0, 255, 128}));
    EXPECT_EQ(label->vertexColors(8)[0], (Color32{0, 0, 255, 128}));
}

TEST_F(TextTest, LayoutFollowsAlignmentInTheRectangle) {
    // Font size 10: cells 6 wide and 12 tall; two lines of 2 and 1 characters in a 100 x 50 box
    // centred on its pivot, so the box runs from (-50, -25) to (50, 25).
    auto* label = Box("label", {0, 0}, {100, 50})->gameObject().AddComponent<Text>();
    label->text = "ab\nc";
    label->fontSize = 10;
    struct Case {
        TextAlignment alignment;
        Vector2 aBottomLeft, cTopRight;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, {-50, 13}, {-44, 13}},
        {TextAlignment::Center, {-6, 0}, {3, 0}},
        {TextAlignment::BottomRight, {38, -13}, {50, -13}},
        {TextAlignment::Top, {-6, 13}, {3, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label->alignment = c.alignment;
        const auto& chars = label->characters();
        ASSERT_EQ(chars.size(), 4u);
        EXPECT_EQ(chars[0].bottomLeft, c.aBottomLeft);
        EXPECT_EQ(chars[3].topRight, c.cTopRight);
        EXPECT_EQ(chars[1].topRight.x - chars[0].bottomLeft.x, 12) << "two cells";
        EXPECT_FALSE(chars[2].isVisible) << "the line break";
        EXPECT_EQ(chars[2].bottomLeft.x, chars[2].topRight.x) << "takes no room";
        EXPECT_EQ(chars[3].lineNumber, 1);
    }
    // A wider box moves the quads on the next read.
    label->alignment = TextAlignment::TopLeft;
    label->rectTransform()->sizeDelta = {200, 50};
    EXPECT_EQ(label->characters()[0].bottomLeft, Vector2(-100, 13));
}

TEST_F(TextTest, CharactersAreCodePointsAndBlanksAreInvisible) {
    auto* label = GameObject::Create("sign")->AddComponent<Text>();  // a 3D text: laid out at its origin
    label->text = "\xC3\xA9\xE6\xBC\xA2 x\xFF";  // é, a CJK character, space, x, a bad byte
    label->alignment = TextAlignment::Center;
    label->fontSize = 10;
    const auto& chars = label->characters();
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].character, U'\u00E9');
    EXPECT_EQ(chars[1].character, U'\u6F22');
    EXPECT_FALSE(chars[2].isVisible);
    EXPECT_EQ(chars[4].character, U'\uFFFD');
    EXPECT_EQ(chars[0].bottomLeft, Vector2(-15, -6)) << "five cells centred on the origin";
}

TEST_F(TextTest, AnIndexOutsideTheTextIsOneErrorAndNoChange) {
    auto* label = GameObject::Create("sign")->AddComponent<Text>();
    label->text = "ab";
    LogCapture log;
    label->SetCharacterColor(2, kRed);
    EXPECT_TRUE(log.HasError("Text on 'sign': character 2 is outside its 2 characters"));
    EXPECT_EQ(label->vertexColors(-1)[0], kWhite);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TextTest, CharactersTakeTheirGlyphsWidthsOnceAFontGivesThem) {
    struct Narrow final : GlyphAdvances {
        float Advance(char32_t c) const override { return c == U'i' ? 0.25f : c == U' ' ? 0.3f : 0.9f; }
    } font;
    auto* label = Box("label", {0, 0}, {100, 50})->gameObject().AddComponent<Text>();
    label->text = "mi\ti";
    label->fontSize = 10;
    label->alignment = TextAlignment::Right;
    EXPECT_EQ(label->characters()[1].topRight.x - label->characters()[1].bottomLeft.x, 6) << "the grid";

    Text::SetGlyphAdvances(&font);
    const auto& chars = label->characters();  // laid out again: the widths changed
    EXPECT_FLOAT_EQ(chars[0].topRight.x - chars[0].bottomLeft.x, 9);
    EXPECT_FLOAT_EQ(chars[1].topRight.x - chars[1].bottomLeft.x, 2.5f);
    EXPECT_FLOAT_EQ(chars[2].topRight.x - chars[2].bottomLeft.x, 3) << "a tab as wide as a space";
    EXPECT_FLOAT_EQ(chars[3].topRight.x, 50) << "right-aligned by the real width";
    EXPECT_FLOAT_EQ(chars[0].bottomLeft.x, 50 - 17);

    Text::SetGlyphAdvances(nullptr);
    EXPECT_EQ(label->characters()[0].bottomLeft.x, 50 - 24) << "back on the grid";
}
