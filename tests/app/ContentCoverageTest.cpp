#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/ContentCoverage.h"
#include "support/TempFolder.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(ContentCoverage, CountsFilesPerTypeAndListsTheUnusedOnes) {
    testing_support::TempFolder folder{"pellowick-coverage"};
    const auto root = folder.path();
    const std::string twoPeople =
        R"({"objects": [{"id": "a", "components": [{"type": "Character"}, {"type": "Character"}]},
                        {"id": "b", "components": [{"type": "Jammer"}]}]})";
    Write(root / "scenes/one.json", twoPeople);
    Write(root / "scenes/campaign/two.json",
          R"({"objects": [{"id": "a", "components": [{"type": "Character"}]}]})");
    Write(root / "templates/jammer.json",
          R"({"objects": [{"id": "j", "components": [{"type": "Jammer"}]}]})");
    // Level sources and materials hold no objects: not counted, not refused.
    Write(root / "levels/eras/x.json",
          R"({"props": {"hut": [{"id": "r", "components": [{"type": "Jammer"}]}]}})");
    Write(root / "materials/x.json", R"({"shader": "Standard"})");

    const auto uses = app::CountComponentUse(root);
    EXPECT_EQ(uses.at("Character"), 2);  // files, not components
    EXPECT_EQ(uses.at("Jammer"), 2);
    EXPECT_EQ(uses.at("TriggerDoor"), 0);  // registered, used by nothing

    std::ostringstream out;
    EXPECT_EQ(app::ContentCoverageCommand(root, out), 0);
    EXPECT_NE(out.str().find("Character 2\n"), std::string::npos);
    EXPECT_NE(out.str().find("unused: "), std::string::npos);
    EXPECT_NE(out.str().find("TriggerDoor"), std::string::npos);
}

// Every component type the game registers, read from its sources: the engine's own types (meshes,
// colliders, lights) are placed where a scene needs them and are not the game's classes.
std::set<std::string> GameComponentTypes() {
    std::set<std::string> types;
    const std::regex registration(R"(ENGINE_REGISTER_COMPONENT\((\w+)\))");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(PELLOWICK_SOURCE_DIR "/src/game")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it)
            types.insert((*it)[1].str());
    }
    return types;
}

// Game classes no shipped scene or template places, on purpose.
const std::map<std::string, std::string> kLeftOut = {
    // Bases: content places their subclasses.
    {"Triggerable", "base of every trigger"},
    {"ScriptedAction", "base of every scripted action"},
    {"Gun", "base of the era guns"},
    {"Collectable", "base of the crystal and the tutorial collectable"},
    {"Reward", "base of the skins' display models"},
    // Tools for the level editor and for debugging, never shipped.
    {"DEVChangeAnim", "editor-only animation preview"},
    {"FirebaseDebugInfo", "debug overlay of the remote configuration"},
    // Not yet in play.
    {"SADestroyPortalAndShootDownUFO", "finale of a portal level; the campaign has no portal level"},
    {"TriggerPortalRoom", "marks a portal level; the campaign has no portal level"},
    {"SwerveTutorial", "drag tutorial of the interface; no level teaches dragging"},
};

TEST(ContentCoverage, TheShippedContentPlacesEveryGameClass) {
    const auto uses = app::CountComponentUse(PELLOWICK_SOURCE_DIR "/content");
    const std::set<std::string> types = GameComponentTypes();
    ASSERT_TRUE(types.contains("Character"));  // the sources were found
    for (const std::string& type : types) {
        ASSERT_TRUE(uses.contains(type)) << type << " is not registered";
        if (kLeftOut.contains(type))
            EXPECT_EQ(uses.at(type), 0) << type << " is placed now: take it off the left-out list";
        else
            EXPECT_GE(uses.at(type), 1) << type << " is placed by no scene or template";
    }
    for (const auto& [type, why] : kLeftOut)
        EXPECT_TRUE(types.contains(type)) << type << " (" << why << ") is gone";
}

}  // namespace
