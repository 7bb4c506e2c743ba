#pragma once
// The eye scanner: its lids open with the screen, and while it is on it widens and narrows and
// glances about at random times. The wider the eye, the further its collectable search reaches:
// the sample points and radii blend from the narrow set to the wide one. Jammed, the eye still
// opens but its screen keeps the off colour and the jam objects show.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/Scanner.h"

namespace game {

class EgyptScanner : public Scanner {
    ENGINE_COMPONENT(EgyptScanner)
  public:
    // Blend shapes of every eye mesh, weights 0..100.
    static constexpr int kWiden = 0, kClosed = 1, kLookOneWay = 2, kLookOtherWay = 3;

    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> blendRenderers;
    engine::Vector2 eyeLookRange{1.0f, 1.5f};  // seconds between glances
    float eyeLookTime = 0.0f;                  // game time of the next glance
    engine::Vector2 eyeNarrowRange{3.0f, 9.0f};
    engine::Vector2 eyeWideRange{2.0f, 6.0f};
    float eyeResizeTime = 0.0f;  // game time of the next widen or narrow
    engine::Ref<engine::RectTransform> collectionRect;
    engine::Vector3 collectionPosition{1.03f, 3.73f, 0.0f};
    engine::Vector3 collectionOpenPosition{1.03f, 4.72f, 0.0f};
    std::vector<engine::Vector3> downRaycastOffset;  // one per rayCastStartOffset entry
    std::vector<float> downRaycastRadius;
    std::vector<engine::Vector3> upRaycastOffset;
    std::vector<float> upRaycastRadius;
    float eyeLookSpeed = 500.0f;  // weight per second
    float eyeLookFrameSpeed = 0.0f;
    float eyeWidenSpeed = 1000.0f;
    float eyeWidenFrameSpeed = 0.0f;
    bool eyeWidenTarget = false;
    int eyeLookTarget = 0;  // -1, 0 (ahead) or +1
    float UpDownblendLerp = 0.0f;
    engine::Color offScreenColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color onScreenColor{1.0f};

    void OnScannerControl(bool scannerOn, engine::Vector3 worldPos) override;
    engine::Routine ScreenOnOff() override;
    void ClearScreen(float lerp) override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void NarrowAndAhead();
    void PlaceCollectionRect(const engine::Vector3& localPosition);
};

}  // namespace game
