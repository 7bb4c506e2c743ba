#pragma once
// A UFO holding an abductee in its beam: bobs in place until triggered, then lets the captive go
// and climbs away, its beam shrinking, until it is out of sight.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class Abductee;

class UFOAbductor : public Triggerable {
    ENGINE_COMPONENT(UFOAbductor)
  public:
    static constexpr float escapeHeight = 500.0f;

    float standardWobble = 0.2f;  // metres above and below the start height
    float wobbleSpeed = 1.0f;     // seconds from the bottom of a bob to the top
    float escapeSpeed = 0.0f;     // grows during the climb
    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::GameObject> beam;
    engine::Ref<Abductee> abductee;
    bool rescue = false;

    void Trigger() override;
    // Ignored once the climb has begun.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine HoverCR();
};

}  // namespace game
