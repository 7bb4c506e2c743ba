/*
 * Checks where app::FindContentFolder finds the content folder when given the program's folder.
 * Each test builds a small tree under a temporary root and compares the returned path, which is
 * empty when nothing is found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ContentFolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The build.json is what makes the folder count as content; its scene list may be empty.
void MakeContent(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "build.json") << R"({"scenes": []})";
}

TEST(ContentFolder, FoundBesideTheProgramInstalledOrInTheSourceTree) {
    struct Case {
        const char* name;
        const char* content;  // where build.json's folder is, under the temporary root; null: none
        const char* program;  // the program's folder
        const char* found;    // expected, under the root; null: not found
    };
    const Case cases[] = {
        {"beside the program", "app/content", "app", "app/content"},
        {"installed", "usr/share/pellowick/content", "usr/bin", "usr/share/pellowick/content"},
        {"a build in the source tree", "src/content", "src/build/debug", "src/content"},
        {"nowhere", nullptr, "app", nullptr},
    };
    for (const Case& c : cases) {
        // A new root for each case, so content made for one cannot be found by the next.
        testing_support::TempFolder root;
        fs::create_directories(root.path() / c.program);
        if (c.content) MakeContent(root.path() / c.content);
        const std::string found = app::FindContentFolder(root.path() / c.program);
        if (c.found)
            EXPECT_EQ(found, (root.path() / c.found).string()) << c.name;
        else
            EXPECT_EQ(found, "") << c.name;
    }
}

TEST(ContentFolder, AFolderWithoutABuildListDoesNotCount) {
    testing_support::TempFolder root;
    fs::create_directories(root.path() / "src/build/content");  // an empty content folder beside
    MakeContent(root.path() / "src/content");
    // The empty folder is nearer to the program, yet the search passes over it and goes on to the
    // parent's.
    EXPECT_EQ(app::FindContentFolder(root.path() / "src/build"), (root.path() / "src/content").string());
}

}  // namespace
