#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

}  // namespace
