#pragma once
// A hand icon that swerves on a figure-eight to show a dragging gesture, fading in when enabled
// and out (then switching itself off) when hidden.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class SwerveTutorial : public engine::Behaviour {
    ENGINE_COMPONENT(SwerveTutorial)
  public:
    engine::Ref<engine::RectTransform> handRect;
    float fadeTime = 0.5f;
    std::vector<engine::Ref<engine::Image>> fadeImages;
    bool show = false;         // fade direction
    glm::vec2 startPos{0.0f};  // centre of the path, in interface units
    float speed = 1.0f;
    float xScale = 1.0f;  // half width of the path
    float yScale = 1.0f;  // half height

    void HideTutorial();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine FadeCR();
    void SetAlpha(float alpha);
    float loadedAt_ = 0.0f;  // game time when the scene holding it was loaded
};

}  // namespace game
