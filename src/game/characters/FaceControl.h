#pragma once
// A face drawn with swappable materials: one slot for the eyes, one for the mouth, one for the
// nose. Shows an expression, blinks on a random rhythm and flaps the mouth while talking.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/FacialExpressions.h"

namespace game {

class FaceControl : public engine::Behaviour {
    ENGINE_COMPONENT(FaceControl)
  public:
    using FacialExpressions = game::FacialExpressions;
    // The logical face parts; remapMaterial maps each to a slot of the face mesh.
    enum class FaceMaterial : int32_t { Eyes = 0, Mouth = 1, Nose = 2 };

    bool mouthOnly = false;            // the mesh has a mouth only, in slot 0; it never blinks
    glm::vec2 blinkRange{3.0f, 4.0f};  // seconds between blinks
    float blinkTime = 0.1f;            // seconds the eyes stay shut
    bool blinking = false;
    float nextBlink = 0.0f;
    bool talking = false;
    glm::vec2 talkingRange{0.3f, 0.9f};  // seconds between mouth flaps
    float nextTalk = 0.0f;
    bool mouthOpen = false;
    FacialExpressions currentExpression = FacialExpressions::Smiling;

    engine::MaterialRef MatEyeClosed, MatEyeOpen, MatEyeShocked, MatEyeSmugCat, MatEyeWorried, MatEyeZapped,
        MatEyeAngry;
    engine::MaterialRef MatNoseStandard;  // never swapped
    engine::MaterialRef MatMouthFrown, MatMouthGrin, MatMouthOpenHappy, MatMouthOpenSad, MatMouthSmile,
        MatMouthSmugCat;

    engine::Ref<engine::MeshRenderer> meshRend;  // found when created
    std::array<int, 3> remapMaterial{0, 1, 2};   // material slot per FaceMaterial

    // Shows the expression's eyes and mouth; the mouth starts closed.
    void ChangeExpression(FacialExpressions newExpression);
    // Starting flaps from the next frame; stopping puts the expression's closed mouth back.
    void StartStopTalking(bool talk);
    // The one place materials are swapped. A mouth-only face takes slot 1 into slot 0 and
    // ignores every other slot.
    void ChangeMaterial(int faceMatArrayPos, const engine::MaterialRef& newMat);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void BlinkStep(float now);
    void TalkStep(float now);
};

}  // namespace game
