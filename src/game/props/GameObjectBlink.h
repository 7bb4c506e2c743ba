#pragma once
// Shows an object for onTime after a first wait of startTime, then again after every offTime.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameObjectBlink : public engine::Behaviour {
    ENGINE_COMPONENT(GameObjectBlink)
  public:
    engine::Ref<engine::GameObject> gameobjectToBlink;
    float onTime = 0.5f;
    float offTime = 1.0f;
    float startTime = 0.0f;  // wait before the first blink
    float timer = 0.0f;
    bool started = false;  // the first blink is over

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
