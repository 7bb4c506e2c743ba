#include <gtest/gtest.h>

#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"

namespace {

using engine::Haptics;
using Type = engine::Haptics::Type;

class HapticsTest : public testing::Test {
  protected:
    ~HapticsTest() override { Haptics::SetActive(true); }
    engine::ScopedService<Haptics, engine::RecordingHaptics> haptics;
};

TEST_F(HapticsTest, RecordsEachPulseInOrder) {
    Haptics::HeavyImpact();
    Haptics::LightImpact();
    Haptics::LongVibration();
    Haptics::MediumImpact();
    EXPECT_EQ(haptics->played(),
              (std::vector{Type::HeavyImpact, Type::LightImpact, Type::LongVibration, Type::MediumImpact}));
}

TEST_F(HapticsTest, SwitchedOffNothingIsRecorded) {
    ASSERT_TRUE(Haptics::IsActive());
    Haptics::SetActive(false);
    Haptics::LightImpact();
    Haptics::MediumImpact();
    Haptics::HeavyImpact();
    Haptics::LongVibration();
    EXPECT_TRUE(haptics->played().empty());

    Haptics::SetActive(true);
    Haptics::MediumImpact();
    EXPECT_EQ(haptics->played(), std::vector{Type::MediumImpact});
}

}  // namespace
