#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/Validate.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Mesh.h"

// The shipped content names only art that exists and reads: every model bakes, every
// material, image and sound is there.
TEST(ContentArt, ShippedContentValidatesWithItsArt) {
    engine::ModelLibrary::Install();
    std::ostringstream out;
    EXPECT_EQ(engine::ValidateContent(PELLOWICK_SOURCE_DIR "/content", out), 0) << out.str();
}
