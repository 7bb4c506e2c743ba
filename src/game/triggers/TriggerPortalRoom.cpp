#include "game/triggers/TriggerPortalRoom.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerPortalRoom);

engine::Ref<engine::GameObject> TriggerPortalRoom::portalGO;

void TriggerPortalRoom::OnEnable() {
    portalGO = &gameObject();
}

void TriggerPortalRoom::OnDisable() {
    if (portalGO.Get() == &gameObject()) portalGO = engine::Ref<engine::GameObject>();
}

void TriggerPortalRoom::Start() {
    StartRoutine(StartCR());
}

engine::Routine TriggerPortalRoom::StartCR() {
    SetLayers(Constants::layerInside, Constants::layerHide);
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    LevelControl* level = GameControl::CurrentLevel();
    // A level resumed past its first section has already been through the portal.
    if (portalAtStart && level->currentSection() != 0)
        ResetTrigger();
    else
        level->PortalLayerVisibility(false);
}

void TriggerPortalRoom::Trigger() {
    UIControl::SetBackgroundColor(backgroundColor);
    UIControl* ui = UIControl::inst.Get();
    UIControl::ShowUIElement(ui ? ui->backgroundPanel : engine::Ref<UITransition>());
    UIControl::ShowUIElement(ui ? ui->destinationUI : engine::Ref<UITransition>());
}

void TriggerPortalRoom::ResetTrigger() {
    if (LevelControl* level = GameControl::CurrentLevel()) level->PortalLayerVisibility(true);
    SetLayers(Constants::layerShow, Constants::layerShow);
    engine::Destroy(&gameObject());
    UIControl* ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->destinationUI : engine::Ref<UITransition>());
    UIControl::HideUIElement(ui ? ui->backgroundPanel : engine::Ref<UITransition>());
}

void TriggerPortalRoom::SetLayers(int overlappingLayer, int blockingLayer) {
    for (const engine::Ref<engine::GameObject>& ref : overlappingDefaultMeshGOs)
        if (engine::GameObject* go = ref.Get()) go->SetLayer(overlappingLayer);
    for (const engine::Ref<engine::GameObject>& ref : blockingDefaultMeshGOs)
        if (engine::GameObject* go = ref.Get()) go->SetLayer(blockingLayer);
}

}  // namespace game
