#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "ContentFolder.h"
#include "engine/content/AssetChecks.h"
#include "engine/content/Content.h"
#include "engine/content/Validate.h"
#include "engine/core/Runtime.h"

using namespace engine;
using content_test::ContentFolder;

TEST(Validate, SoundContentPasses) {
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(PELLOWICK_SOURCE_DIR "/tests/engine/content/fixtures", out), 0);
    EXPECT_EQ(out.str(), "validate: 6 files, no problems\n");
    EXPECT_FALSE(Runtime::Exists());
}

TEST(Validate, ListsEveryProblemOnceAndFails) {
    ContentFolder folder;
    folder.Write("build.json",
                 R"({"scenes": ["scenes/a.json", "scenes/none.json", "../b.json"], "extra": 1})");
    folder.Write("scenes/a.json", R"({"objects": [{"id": "a", "layer": 40, "components": [
        {"type": "Lamp", "fields": {"target": {"template": "templates/bad.json"}}}, {"type": "Nope"}]}]})");
    folder.Write("scenes/b.json", R"({"objects": [{"id": "b", "components": [
        {"type": "Lamp", "fields": {"target": {"template": "templates/bad.json"}}}]}]})");
    folder.Write("templates/bad.json",
                 R"({"objects": [{"id": "t", "components": [{"type": "Tag", "fields": {"text": [1]}}]}]})");
    folder.Write("templates/broken.json", R"({"objects": [)");
    folder.Write("notes.txt", "not content");
    const std::filesystem::path rootBefore = Content::Root();
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(folder.root(), out), 1);
    EXPECT_EQ(out.str(),
              "build.json: field 'extra': unknown field\n"
              "build.json: field 'scenes[1]': no scene file 'scenes/none.json'\n"
              "build.json: field 'scenes[2]': path '../b.json' leads out of the content folder\n"
              "scenes/a.json: object 'a', field 'layer': expected a layer from 0 to 31, got 40\n"
              "scenes/a.json: object 'a', field 'components[1].type': unknown component type \"Nope\"\n"
              "templates/bad.json: object 't', field 'Tag.text': expected a string, got [1]\n"
              "scenes/a.json: object 'a', field 'Lamp.target': template 'templates/bad.json' did not load\n"
              "scenes/b.json: object 'b', field 'Lamp.target': template 'templates/bad.json' did not load\n"
              "templates/broken.json: broken JSON at line 1, column 14: syntax error while parsing value - "
              "unexpected end of input; expected '[', '{', or a literal\n"
              "validate: 9 problems in 5 files\n");
    EXPECT_EQ(Content::Root(), rootBefore);
}

TEST(Validate, OneFileIsCheckedInItsContentFolder) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": []})");
    folder.Write("templates/t.json", R"({"objects": [{"id": "t"}]})");
    folder.Write(
        "scenes/a.json",
        R"({"objects": [{"id": "a", "components": [{"type": "Lamp", "fields": {"target": {"template": "templates/t.json"}}}]}]})");
    folder.Write("scenes/other.json", R"({"objects": [{"id": "x", "bad": 1}]})");
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(folder.root() / "scenes/a.json", out), 0);
    EXPECT_EQ(out.str(), "validate: 1 file, no problems\n");
    std::ostringstream missing;
    EXPECT_EQ(ValidateContent(folder.root() / "scenes/zz.json", missing), 1);
    EXPECT_EQ(missing.str(), (folder.root() / "scenes/zz.json").string() + ": no such file or folder\n");
}

TEST(Validate, RefusesNumbersAndValuesThePlayCannotUse) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": []})");
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    folder.Write("scenes/a.json", R"({"objects": [
        {"id": "far", "position": [1e308, 0, 0]},
        {"id": "lamp", "components": [{"type": "Lamp", "fields": {"brightness": 1e39}}]},
        {"id": "deep", "components": [{"type": "Tag", "fields": {"text": )" +
                                      std::string(100, '[') + std::string(100, ']') + "}}]}]}");
    folder.Write("scenes/overflow.json", R"({"objects": [{"id": "o", "position": [1e999, 0, 0]}]})");
    folder.Write("scenes/nested.json", R"({"objects": [{"id": "n", "name": )" + deep + "}]}");
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(folder.root(), out), 1);
    EXPECT_EQ(out.str(),
              "scenes/a.json: object 'far', field 'position': expected [x, y, z] of finite numbers, got "
              "[1e+308,0,0]\n"
              "scenes/a.json: object 'lamp', field 'Lamp.brightness': expected a finite number, got 1e+39\n"
              "scenes/a.json: object 'deep', field 'Tag.text': expected a string, got " +
                  std::string(37, '[') +
                  "...\n"
                  "scenes/nested.json: JSON nested deeper than 128 levels at line 1\n"
                  "scenes/overflow.json: broken JSON: number overflow parsing '1e999'\n"
                  "validate: 5 problems in 4 files\n");
}

TEST(Validate, RefusesSoundsAndSpritesThatDoNotExist) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": []})");
    folder.Write("sounds/sfx/zap.wav", "RIFF");
    folder.Write("scenes/a.json", R"({"objects": [
        {"id": "ok", "components": [{"type": "Tag", "fields": {"text": "sfx/zap"}}]},
        {"id": "gone", "components": [{"type": "Tag", "fields": {"text": "music/theme"}}]}]})");
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(folder.root(), out), 1);
    EXPECT_EQ(out.str(),
              "scenes/a.json: object 'gone', field 'Tag.text': no sound \"music/theme\" "
              "(sounds/music/theme.wav does "
              "not exist)\n"
              "validate: 1 problem in 2 files\n");
    // Sprites are named without their folder and extension.
    folder.Write("sprites/ui/star.png", "png");
    EXPECT_EQ(content::AssetProblem("sprite", "ui/star"), "");
    EXPECT_EQ(content::AssetProblem("sprite", "ui/moon"),
              "no sprite \"ui/moon\" (sprites/ui/moon.png does not exist)");
    EXPECT_EQ(content::AssetProblem("text", "ui/moon"), "") << "only sprite fields name sprites";
}
