#include "game/triggers/TriggerDestinationText.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITalkText.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDestinationText);

void TriggerDestinationText::Trigger() {
    UIControl* ui = UIControl::inst.Get();
    UIControl::ShowUIElement(ui ? ui->destinationUI : engine::Ref<UITransition>());
    if (UITalkText* talk = ui ? ui->destinationTalkText.Get() : nullptr)
        talk->SpeakNewText(destinationString);
}

void TriggerDestinationText::ResetTrigger() {
    UIControl* ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->destinationUI : engine::Ref<UITransition>());
}

}  // namespace game
