#include "game/ui/StartRescueUI.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StartRescueUI);

void StartRescueUI::Trigger() {
    UIControl* ui = UIControl::inst.Get();
    if (!ui) return;
    UIControl::ShowUIElement(ui->rescueUI);
    // Straight into the label: no pop when the counter first appears.
    const LevelControl* level = GameControl::CurrentLevel();
    const UINumberUpdateAndAnim* number = ui->rescueNumberUpdate.Get();
    if (engine::Text* label = number ? number->numberText.Get() : nullptr)
        label->text = number->FormatNumber(level ? level->rescueCounter : 0);
}

void StartRescueUI::ResetTrigger() {
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->rescueUI);
}

}  // namespace game
