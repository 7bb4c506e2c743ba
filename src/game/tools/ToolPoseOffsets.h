#pragma once
// The wield and stow pose offsets every tool carries, read by the tool changer: a position, a
// rotation in degrees and scale factors for each pose.
#include "engine/base/MathTypes.h"
#include "engine/core/FieldVisitor.h"

namespace game {

struct ToolPoseOffsets {
    engine::Vector3 stowPosOffset{0.0f};
    engine::Vector3 stowRotOffset{0.0f};  // degrees
    engine::Vector3 stowScaleOffset{1.0f};
    engine::Vector3 wieldPosOffset{0.0f};
    engine::Vector3 wieldRotOffset{0.0f};  // degrees
    engine::Vector3 wieldScaleOffset{1.0f};

    void VisitPoseFields(engine::FieldVisitor& v) {
        v.Field("stowPosOffset", stowPosOffset);
        v.Field("stowRotOffset", stowRotOffset);
        v.Field("stowScaleOffset", stowScaleOffset);
        v.Field("wieldPosOffset", wieldPosOffset);
        v.Field("wieldRotOffset", wieldRotOffset);
        v.Field("wieldScaleOffset", wieldScaleOffset);
    }
};

}  // namespace game
