#pragma once
// Turns the primary touch into play input, chosen by the game mode: while scanning, the held
// finger places the scanner and turns the view near the screen edges; while shooting, a short
// tap zaps what is under it and a drag is a virtual stick that turns the view. A touch on the
// tool-change area swaps the tools in either mode. Lives in the main scene.
#include "engine/base/Event.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "game/common/Constants.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerInput : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerInput)
  public:
    // (scannerOn, worldPos): the finger's point at the scanner's depth. Input only raises it
    // with true; the tool changer raises false when the scanner is put away.
    using ScannerControl = engine::Event<bool, engine::Vector3>;
    static inline ScannerControl OnScannerControl;

    float edgePanThreshold = 0.33f;  // fraction of the width at each side that turns the view
    float maxDistance = 2.0f;        // stick radius of full turning speed, in units of 160 pixels
    float minDistance = 0.5f;        // stick radius below which a drag does not count
    float maxSpeed = 0.0f;           // authored; not read
    float swipeTime = 0.25f;         // seconds a still touch may be held and still zap
    int zapLayer = (1 << Constants::layerZappable) | (1 << Constants::layerZapBlocker);
    int toolChangeLayer = 1 << Constants::layerToolChange;
    int collectableLayer = 1 << 13;  // read by the scanner's sphere casts
    float spinSpeedFactor = 1.0f;    // map spin per pixel of vertical drag
    float spinRoundingSpeed = 1.0f;  // zones per second at which the released map settles

    // Scaled stick radii in pixels, set when started.
    float scaledMaxDistance() const { return scaledMaxDistance_; }
    float scaledMinDistance() const { return scaledMinDistance_; }
    bool inputHeld() const { return inputHeld_; }
    bool swiped() const { return swiped_; }
    engine::Vector2 startPos() const { return startPos_; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void InputStart();
    void InputHold();
    void InputEnd();
    void SetScanner(engine::Vector2 inputVector);
    void Zap();
    void SettleMap();
    void SpinMap(engine::Vector2 touch);
    // The active camera's engine camera, else the main camera with a warning, else null with
    // an error.
    engine::Camera* PlayCamera() const;

    bool inputHeld_ = false;
    engine::Vector2 startPos_{0.0f};
    float dpiValue_ = 160.0f;
    float scaledMaxDistance_ = 320.0f;
    float scaledMinDistance_ = 80.0f;
    float tapTimer_ = 0.0f;
    bool swiped_ = false;
};

}  // namespace game
