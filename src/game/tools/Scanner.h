#pragma once
// The X-ray scanner: follows the finger at a fixed depth in front of the camera, faces the
// camera, fades its screen on and off (or shows its jam objects in a jammed section), and
// collects a collectable held under it for long enough. Driven only by the scanner-control event
// and the tool changer. Following the finger and the search allocate nothing per frame.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/tools/ToolPoseOffsets.h"

namespace game {

class Collectable;

class Scanner : public engine::Behaviour, public ToolPoseOffsets {
    ENGINE_COMPONENT(Scanner)
  public:
    static constexpr float kSearchReach = 100.0f;

    bool demoMode = false;                            // the reward preview: fades without regard to a jammer
    std::vector<engine::Vector3> rayCastStartOffset;  // sample points, scanner frame (rotated, not scaled)
    std::vector<float> rayCastRadius;                 // one per sample point
    engine::Ref<engine::GameObject> scannerBody;      // moved by the reward preview only
    engine::Vector3 handleOffset{0.0f, 0.14f, 0.0f};  // world offset from the finger's point
    float useDistFromCam = 0.65f;                     // depth of the finger's point in front of the camera
    engine::Vector3 targetPos{0.0f};                  // parent's frame
    float lagTotal = 0.1f;                            // seconds of the glide when the screen turns on
    float lagTimer = 0.0f;
    engine::Vector3 startPos{0.0f};
    bool screenOn = false;
    bool screenChanging = false;
    float screenChangeTotal = 0.25f;  // seconds of a full fade
    std::vector<int> screenMeshRendMatNo{0};
    std::vector<engine::Ref<engine::MeshRenderer>> screenMeshRend;
    std::vector<int> screenSkinMeshRendMatNo{0};
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> screenSkinMeshRend;
    std::vector<engine::Ref<engine::GameObject>> jammedGOs;  // shown instead of the fade when jammed
    engine::Ref<Collectable> currentlyBeingCollected;
    float lastCollectableTotalTime = 0.0f;
    float currentCollectedTime = 0.0f;
    std::vector<engine::Ref<engine::Image>> collectionImage;  // fill shows progress; entries may be empty
    engine::AnimationCurve collectionImageCurve;              // progress fraction to fill
    float collectionResetSpeed = 4.0f;                        // progress lost per second off target

    // Overridable, in this order after Start (which clears the screen).
    virtual void OnScannerControl(bool scannerOn, engine::Vector3 worldPos);
    virtual void DemoScreen(bool on);
    virtual engine::Routine ScreenOnOff();
    // Writes the screen-on amount, unclamped, into every screen material.
    virtual void ClearScreen(float lerp);
    virtual void ScannerLoopSFX(bool play);
    virtual void ScannerSFX(bool scannerOut);

    engine::Routine CheckForCollectables();
    void SetDemoMode(bool setDemo) { demoMode = setDemo; }
    bool ReadyForDemo() const { return screenOn && !screenChanging; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    // The level's jam state; false outside a level.
    static bool ScannerJammed();
    // The fade towards the current screen state, followed from where it stands, then the end
    // value set exactly, the loop sound and screenChanging cleared.
    engine::Routine FadeAndSettle();
    // Sets the colour of the screen material of every mesh screen (or every skinned screen).
    void SetScreenColour(const engine::Color& colour, bool skinned);
    // Colour screens: the off-to-on blend by lerp, clamped.
    void BlendScreenColour(const engine::Color& off, const engine::Color& on, float lerp, bool skinned);
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetFills(float fill);
    // The first collectable under a sample point, or null.
    Collectable* FindCollectable() const;

    engine::Subscription control_;
};

}  // namespace game
