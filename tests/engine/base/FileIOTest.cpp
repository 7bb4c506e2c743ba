#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "engine/base/FileIO.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
  protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempFolder temp{"pellowick-fileio"};
    const fs::path dir = temp.path();
};

TEST_F(FileIOTest, WritesReplacesAndReadsBackEveryByte) {
    const fs::path file = dir / "data.bin";
    std::string bytes(100000, '\0');  // several read buffers
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    testing_support::LogCapture log;

    ASSERT_TRUE(WriteFileAtomic(file, "old contents, longer than the new"));
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    EXPECT_EQ(ReadFile(file), bytes);
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"data.bin"});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        fs::path path;
        fs::path blocker;  // a folder made first, to make the write fail
        bool oldFile;
        std::string error;
    };
    const Case cases[] = {
        {"missing folder",
         dir / "nowhere" / "f",
         {},
         false,
         "cannot create " + (dir / "nowhere" / "f.tmp").string()},
        {"temporary name taken by a folder", dir / "f", dir / "f.tmp" / "x", true, "Is a directory"},
        {"target is a folder", dir / "d", dir / "d" / "x", false, "cannot write " + (dir / "d").string()},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        if (c.oldFile) {
            ASSERT_TRUE(WriteFileAtomic(c.path, "old"));
        }
        if (!c.blocker.empty()) fs::create_directories(c.blocker);
        const std::vector<std::string> before = Entries();

        testing_support::LogCapture log;
        EXPECT_FALSE(WriteFileAtomic(c.path, "new")) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(c.error), std::string::npos) << c.name << ": " << log.lines[0].text;
        EXPECT_EQ(Entries(), before) << c.name;
        if (c.oldFile) {
            EXPECT_EQ(ReadFile(c.path), "old") << c.name;
        }
    }
}

TEST_F(FileIOTest, ReadFailuresLogOneLine) {
    struct Case {
        const char* name;
        fs::path path;
        std::string error;
    };
    const Case cases[] = {
        {"missing", dir / "none", "cannot read " + (dir / "none").string() + ": No such file or directory"},
        {"folder", dir, "cannot read " + dir.string() + ": Is a directory"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(ReadFile(c.path), std::nullopt) << c.name;
        EXPECT_TRUE(log.HasError(c.error)) << c.name << ": " << (log.lines.empty() ? "" : log.lines[0].text);
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace engine
