#include "game/ui/UIButtonAction.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButtonAction);

void UIButtonAction::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("action", action);
    v.Field("button", button);
    v.Field("argument", argument);
}

void UIButtonAction::OnEnable() {
    engine::Button* target = button ? button.Get() : GetComponent<engine::Button>();
    if (!target) {
        engine::Log::Warning("UIButtonAction on '{0}' has no button", name());
        return;
    }
    clicked_ = target->onClick.Subscribe([this] { Invoke(); });
}

void UIButtonAction::OnDisable() {
    clicked_.Reset();
}

void UIButtonAction::Invoke() const {
    UIControl* ui = UIControl::inst.Get();
    if (!ui) {
        engine::Log::Error("UIControl.inst is null");
        return;
    }
    switch (action) {
        case Action::StartLevel:
            ui->StartLevel();
            break;
        case Action::RewardAccepted:
            ui->RewardAccepted();
            break;
        case Action::RewardRejected:
            ui->RewardRejected();
            break;
        case Action::RatingButtons:
            ui->RatingButtons(argument);
            break;
        case Action::CrossPromotion:
            ui->CrossPromotion();
            break;
        case Action::OpenSkinMenu:
            ui->OpenSkinMenu(argument);
            break;
        case Action::SkinSelectButton:
            ui->SkinSelectButton(argument);
            break;
        case Action::SkinMenuClaim:
            ui->SkinMenuClaim();
            break;
        case Action::SkinMenuBack:
            ui->SkinMenuBack();
            break;
        case Action::SelectTimeZoneUI:
            ui->SelectTimeZoneUI(argument != 0);
            break;
        case Action::SelectTimeZone:
            ui->SelectTimeZone();
            break;
    }
}

}  // namespace game
