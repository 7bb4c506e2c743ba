#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(LineRenderer, PointsWidthsAndColours) {
    Runtime rt;
    testing_support::LogCapture log;
    GameObject* beam = GameObject::Create("beam");
    auto* line = beam->AddComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 1));

    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(log.HasError("Line point 2 is out of range on 'beam' (2 points)"));
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0.0f)) << "new points start at the origin";

    beam->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(line->GetWorldPosition(0), Vector3(1, 2, 3)) << "world space by default";
    line->useWorldSpace = false;
    EXPECT_EQ(line->GetWorldPosition(0), Vector3(1, 7, 3));

    line->startWidth = 1;
    line->endWidth = 0;
    line->widthMultiplier = 2;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 1.5f);
    EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(line->ColorAt(2.0f), line->endColor) << "clamped";

    // A width curve and a colour gradient shape the start-to-end values along the line.
    line->widthCurve.SetKeys({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    line->colorGradient.SetKeys({{{1, 1, 1}, 0.0f}, {{0, 1, 0}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    line->endColor = {1, 0, 0, 1};
    line->endWidth = 1;
    EXPECT_FLOAT_EQ(line->WidthAt(0.0f), 0.0f);
    EXPECT_NEAR(line->WidthAt(0.5f), 2.0f, 1e-5f) << "curve 1 times width 1 times multiplier 2";
    EXPECT_EQ(line->ColorAt(1.0f), Color(0, 0, 0, 0)) << "red times green, alpha gone";
    EXPECT_EQ(line->ColorAt(0.0f), Color(1, 0, 0, 1));
}

namespace {
struct TrailTest : ::testing::Test {
    Runtime rt;
    GameObject* object = GameObject::Create("scanner");
    TrailRenderer* trail = object->AddComponent<TrailRenderer>();
    static constexpr double dt = 0.1;

    // Moves the object by `step` along x each frame.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            object->transform().Translate({step, 0, 0}, Space::World);
            rt.Step(dt);
        }
    }
    float Length() const {
        float sum = 0;
        for (int i = 1; i < trail->positionCount(); ++i)
            sum += glm::distance(trail->GetPosition(i - 1), trail->GetPosition(i));
        return sum;
    }
};
}  // namespace

TEST_F(TrailTest, RecordsPointsAsTheObjectMoves) {
    trail->time = 100;
    trail->minVertexDistance = 0.5f;
    Move(1, 0);
    Move(5, 0);
    EXPECT_EQ(trail->positionCount(), 1) << "standing still adds nothing";
    Move(10, 0.25f);  // a point every other frame
    EXPECT_EQ(trail->positionCount(), 6);
    EXPECT_FLOAT_EQ(Length(), 2.5f);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0.0f));
    EXPECT_EQ(trail->GetPosition(5), Vector3(2.5f, 0, 0));

    trail->emitting = false;
    Move(4, 1);
    EXPECT_EQ(trail->positionCount(), 6);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, PointsFadeAfterTheirTime) {
    trail->time = 0.5f;
    trail->minVertexDistance = 0;
    Move(10, 1);  // a point each frame, 0.1 s apart
    ASSERT_EQ(trail->positionCount(), 6) << "this frame's and those of the last 0.5 s";
    EXPECT_NEAR(trail->GetPoint(0).time, rt.time() - 0.5, 1e-9);
    trail->emitting = false;
    Move(6, 1);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, AFullBufferDropsTheOldestPoints) {
    testing_support::LogCapture log;
    trail->Clear();
    rt.Step(dt);  // buffer made with the default size
    trail->time = 100;
    trail->minVertexDistance = 0;
    Move(300, 1);
    EXPECT_EQ(trail->positionCount(), 256);
    EXPECT_EQ(trail->GetPosition(255), object->transform().position());
    EXPECT_EQ(trail->GetPosition(0).x, 300.0f - 255.0f);
    EXPECT_EQ(trail->GetPosition(256), Vector3(0.0f));
    EXPECT_TRUE(log.HasError("Trail point 256 is out of range on 'scanner' (256 points)"));
}
