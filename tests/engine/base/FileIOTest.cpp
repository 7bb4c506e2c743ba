#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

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
         "cannot create " + (dir / "nowhere" / "f.tmp-").string()},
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

TEST_F(FileIOTest, PlantedTemporaryNamesAreNeverWrittenThrough) {
    const fs::path file = dir / "Pellowick.sav";
    const fs::path victim = dir / "victim";
    ASSERT_TRUE(WriteFileAtomic(victim, "keep me"));
    // The names a naive writer would use, pointing at another file.
    fs::create_symlink(victim, file.string() + ".tmp");
    fs::create_symlink(victim, file.string() + ".tmp-0");
    ASSERT_TRUE(WriteFileAtomic(file, "save bytes"));
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), "save bytes");
}

TEST_F(FileIOTest, ConcurrentWritersNeverLoseOrMixAWrite) {
    const fs::path file = dir / "shared";
    const std::string texts[] = {std::string(5000, 'a'), std::string(7000, 'b'), std::string(3000, 'c')};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (const std::string& text : texts)
        writers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                if (!WriteFileAtomic(file, text)) ++failures;
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures, 0);
    const std::string last = ReadFile(file).value_or("");
    EXPECT_TRUE(last == texts[0] || last == texts[1] || last == texts[2]);
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared"});  // no temporary left behind
}

TEST_F(FileIOTest, TemporariesOfKilledWritersAreRemovedAndLiveOnesKept) {
    const fs::path file = dir / "Pellowick.sav";
    // A process id that runs no longer: a child that has been reaped.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string deadName = "Pellowick.sav.tmp-" + std::to_string(gone) + "-0-1f";
    const std::string liveName = "Pellowick.sav.tmp-" + std::to_string(::getppid()) + "-0-1f";
    for (const std::string& n :
         {deadName, liveName, std::string("Pellowick.sav.tmp-x"), std::string("other.tmp-1-0")})
        ASSERT_TRUE(WriteFileAtomic(dir / n, "half"));
    EXPECT_EQ(RemoveStaleTemporaries(file), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{liveName, "Pellowick.sav.tmp-x", "other.tmp-1-0"}));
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
        {"named pipe", dir / "pipe", "cannot read " + (dir / "pipe").string() + ": not a regular file"},
        {"device", "/dev/zero", "cannot read /dev/zero: not a regular file"},
        {"symlink to a device", dir / "zero",
         "cannot read " + (dir / "zero").string() + ": not a regular file"},
        {"past the bound", dir / "big",
         "cannot read " + (dir / "big").string() + ": 4097 bytes, more than the 4096 a file may have"},
    };
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // reading it must not wait for a writer
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_TRUE(WriteFileAtomic(dir / "big", std::string(4097, 'x')));
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(ReadFile(c.path, 4096), std::nullopt) << c.name;
        EXPECT_TRUE(log.HasError(c.error)) << c.name << ": " << (log.lines.empty() ? "" : log.lines[0].text);
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace engine
