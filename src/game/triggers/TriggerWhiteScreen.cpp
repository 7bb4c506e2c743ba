#include "game/triggers/TriggerWhiteScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerWhiteScreen);

namespace {
// Without an interface the empty panel logs "ui is null" like any missing panel.
engine::Ref<UITransition> WhitePanel() {
    UIControl* ui = UIControl::inst.Get();
    return ui ? ui->foregroundWhitePanel : engine::Ref<UITransition>();
}
}  // namespace

void TriggerWhiteScreen::Trigger() {
    UIControl::ShowUIElement(WhitePanel());
}

void TriggerWhiteScreen::ResetTrigger() {
    UIControl::HideUIElement(WhitePanel());
}

}  // namespace game
