#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/services/PersistentData.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PersistentData;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The front end names its folder; the engine knows no app's name.
class ScopedAppFolderName {
  public:
    explicit ScopedAppFolderName(std::string name) { PersistentData::SetAppFolderName(std::move(name)); }
    ~ScopedAppFolderName() { PersistentData::SetAppFolderName(old_); }

  private:
    std::string old_ = PersistentData::appFolderName();
};

struct EnvCase {
    std::optional<std::string> xdgDataHome, home;
    std::string folder;
};

TEST(PersistentData, DefaultFolderFollowsTheEnvironment) {
    ScopedAppFolderName app("pellowick");
    const EnvCase cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/pellowick"},
        {"", "/home/p", "/home/p/.local/share/pellowick"},
        {"relative/data", "/home/p", "/home/p/.local/share/pellowick"},
        {std::nullopt, "/home/p", "/home/p/.local/share/pellowick"},
        {std::nullopt, std::nullopt, "pellowick-data"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PersistentData::DefaultFolder().string(), c.folder)
            << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)")
            << " HOME=" << c.home.value_or("(unset)");
    }
}

TEST(PersistentData, AppFolderNameMustBeOneFolder) {
    ScopedAppFolderName app("pellowick");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    for (const char* bad : {"", ".", "..", "../elsewhere", "a/b", "/abs"}) {
        testing_support::LogCapture log;
        PersistentData::SetAppFolderName(bad);
        EXPECT_EQ(PersistentData::DefaultFolder().string(), "/xdg/data/pellowick") << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << bad;
    }
}

TEST(PersistentData, DefaultFolderIsCreatedOnFirstUse) {
    testing_support::TempDataFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.root().string());
    ScopedAppFolderName app("pellowick");
    PersistentData::UseDefaultFolder();

    const auto expected = temp.root() / "pellowick";
    EXPECT_FALSE(std::filesystem::exists(expected));
    EXPECT_EQ(PersistentData::Path(), expected.string());
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

TEST(PersistentData, SetFolderOverridesAndPathHasNoTrailingSeparator) {
    testing_support::TempDataFolder temp;
    PersistentData::SetFolder(temp.root() / "chosen/");

    EXPECT_EQ(PersistentData::Path(), (temp.root() / "chosen").string());
    const std::string save = PersistentData::Path() + "/Pellowick.sav";
    std::ofstream(save) << "x";
    EXPECT_TRUE(PersistentData::Exists(save));
    EXPECT_TRUE(std::filesystem::exists(temp.root() / "chosen" / "Pellowick.sav"));
}

TEST(PersistentData, ExistsOnlyForRegularFiles) {
    testing_support::TempDataFolder temp;
    const auto folder = PersistentData::Folder();
    std::filesystem::create_directory(folder / "Pellowick.sav");
    std::ofstream(folder / "file") << "x";

    EXPECT_FALSE(PersistentData::Exists(folder / "missing"));
    EXPECT_FALSE(PersistentData::Exists(folder / "Pellowick.sav"));
    EXPECT_TRUE(PersistentData::Exists(folder / "file"));
    EXPECT_FALSE(PersistentData::Exists(folder / "file" / "below"));
}

TEST(PersistentData, FolderBlockedByAFileLogsOneError) {
    testing_support::TempDataFolder temp;
    std::ofstream(temp.root() / "blocked") << "x";
    PersistentData::SetFolder(temp.root() / "blocked");

    testing_support::LogCapture log;
    PersistentData::Path();
    PersistentData::Path();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(
        log.lines[0].text.starts_with("cannot create the data folder " + (temp.root() / "blocked").string()))
        << log.lines[0].text;
}

}  // namespace
