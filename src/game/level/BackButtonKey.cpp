/*
 * Keeps a count, shared by all instances, of the keys that are enabled, and turns off leaving the
 * app while that count is above zero. Update passes a back press on to the button.
 */
#include "game/level/BackButtonKey.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BackButtonKey);

int BackButtonKey::keysHolding_ = 0;

BackButtonKey::~BackButtonKey() {
    Release();
}

void BackButtonKey::VisitFields(engine::FieldVisitor& v) {
    v.Field("backButton", backButton);
}

void BackButtonKey::Start() {
    if (!backButton) backButton = GetComponent<engine::Button>();
    if (!backButton) engine::Log::Warning("BackButtonKey on '{0}' has no button", name());
}

void BackButtonKey::OnEnable() {
    if (!holding_) {
        holding_ = true;
        ++keysHolding_;
    }
    engine::Input::backButtonLeavesApp = false;
}

void BackButtonKey::OnDisable() {
    Release();
}

void BackButtonKey::Release() {
    // Both OnDisable and the destructor come here; the flag makes sure each key is taken off the
    // count once.
    if (!holding_) return;
    holding_ = false;
    // With two panels open the count is 2; closing one leaves 1 and the app still cannot be left.
    if (--keysHolding_ == 0) engine::Input::backButtonLeavesApp = true;
}

void BackButtonKey::Update() {
    if (!engine::Input::BackDown()) return;
    // Pressed as a tap would press it: a button that is switched off or not interactable ignores it.
    if (engine::Button* button = backButton.Get()) button->Click();
}

}  // namespace game
