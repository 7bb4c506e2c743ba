#pragma once
// One marker of the zone progress row: won, current (tall) or still ahead.
#include <array>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Image;
class FieldVisitor;
}  // namespace engine

namespace game {

class UITransition;

class UIProgressIndicator : public engine::Behaviour {
    ENGINE_COMPONENT(UIProgressIndicator)
  public:
    int myPosition = 0;  // which level of the zone, 0 to 5
    engine::Ref<UITransition> Skull;
    engine::Ref<engine::RectTransform> myRect;
    engine::Ref<engine::Image> myImage;
    std::array<int, 2> normalSize{46, 46};  // width, height
    std::array<int, 2> expandedSize{46, 80};
    glm::vec4 completedColor{1.0f};
    glm::vec4 inCompleteColor{1.0f};
    glm::vec4 currentColor{1.0f};
    int currentPosition = 0;  // zone progress last written by the interface

    void VisitFields(engine::FieldVisitor& v) override;

    // Redraws from currentPosition.
    void SetIndicator();

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
