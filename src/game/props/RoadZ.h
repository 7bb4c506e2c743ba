#pragma once
// An endless road: its pieces scroll along world z from 0 to roadEndZ, rising out of the start
// and sinking into the end before they come round again.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class RoadZ : public Triggerable {
    ENGINE_COMPONENT(RoadZ)
  public:
    std::vector<engine::Ref<engine::GameObject>> roadPieces;
    std::vector<engine::Vector3> roadPiecesFullScale;  // filled at start
    float roadSpeed = 8.0f;
    float scaleFactor = 0.05f;  // part of the road over which pieces grow and shrink
    float roadEndZ = 0.0f;      // the road's length; must be above 0
    bool startsMoving = false;
    float frameMovement = 0.0f;
    float inverseLerp = 0.0f;
    bool moveRoad = false;
    bool moveRoadCRStarted = false;

    // A road of no length has nowhere to scroll: an error line, and it stays still.
    void Trigger() override;
    void ResetTrigger() override { moveRoad = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine ScrollCR();
};

}  // namespace game
