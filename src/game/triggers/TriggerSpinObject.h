#pragma once
// Spins an object round a point of its own about a world axis until reset, then optionally
// settles it at a final rotation.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/base/EnumInfo.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class TriggerSpinObject : public Triggerable {
    ENGINE_COMPONENT(TriggerSpinObject)
  public:
    enum class Space : int32_t { World = 0, Self = 1 };

    Space spinSpace = Space::World;  // kept for content; the spin is always about a world axis
    engine::Ref<engine::GameObject> spinObject;
    glm::vec3 rotatePoint{0.0f, 1.8f, 0.0f};  // in the object's own frame
    glm::vec3 rotateAxis{0.0f, 0.0f, 1.0f};   // world axis
    float rotateSpeed = 1440.0f;              // degrees per second
    bool spinning = false;
    bool setFinalRotation = false;
    glm::vec3 finalRotation{0.0f};  // Euler degrees
    Space finalRotationSpace = Space::World;

    void Trigger() override;
    // Stops the spin at its next frame.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine SpinCR();
    TriggerSequence spin_;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::TriggerSpinObject::Space> {
    using E = game::TriggerSpinObject::Space;
    static constexpr std::pair<std::string_view, int> entries[] = {{"World", int(E::World)},
                                                                   {"Self", int(E::Self)}};
};
