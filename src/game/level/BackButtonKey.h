#pragma once
// Lets the system back key press an on-screen button (a panel's close or back button). While any
// key is enabled, the back key goes to the buttons instead of leaving the app.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
}  // namespace engine

namespace game {

class BackButtonKey : public engine::Behaviour {
    ENGINE_COMPONENT(BackButtonKey)
  public:
    ~BackButtonKey() override;

    // The button to press; when not set, the button on this object.
    engine::Ref<engine::Button> backButton;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // The app is left again only once the last enabled key lets go.
    void Release();
    bool holding_ = false;
    static int keysHolding_;
};

}  // namespace game
