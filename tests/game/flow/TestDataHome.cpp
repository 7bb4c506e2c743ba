// Points the default data folder of every game test at a throw-away folder: GameControl reads
// and writes the save at creation, and no test may touch the player's real save.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/services/PersistentData.h"
#include "support/TempFolder.h"

namespace {

class TestDataHome : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<testing_support::TempFolder>("pellowick-xdg");
        ::setenv("XDG_DATA_HOME", folder_->path().c_str(), 1);
        engine::PersistentData::UseDefaultFolder();
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<testing_support::TempFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const kDataHome =
    ::testing::AddGlobalTestEnvironment(new TestDataHome);

}  // namespace
