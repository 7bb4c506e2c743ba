#pragma once
// Debug overlay: an image coloured by whether the remote configuration has arrived, and the whole
// seconds since the app started.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class FirebaseDebugInfo : public engine::Behaviour {
    ENGINE_COMPONENT(FirebaseDebugInfo)
  public:
    engine::Ref<engine::Image> remoteConfigReady_Image;
    engine::Ref<engine::Text> time_Time_no;
    glm::vec4 yes_Color{1.0f};
    glm::vec4 no_Color{1.0f};

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;

  private:
    long long shownSeconds_ = -1;  // the label is rewritten only when this changes
};

}  // namespace game
