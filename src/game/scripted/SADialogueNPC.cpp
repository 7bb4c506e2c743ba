#include "game/scripted/SADialogueNPC.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/tools/ChangeTool.h"
#include "game/triggers/TriggerWaypoint.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SADialogueNPC);

namespace {

ChangeTool* LevelToolChanger() {
    LevelControl* level = GameControl::CurrentLevel();
    return level ? level->changeTool.Get() : nullptr;
}

engine::Ref<UITransition> DialogueBox() {
    UIControl* ui = UIControl::inst.Get();
    return ui ? ui->alienKingUI : engine::Ref<UITransition>{};
}

}  // namespace

engine::Routine SADialogueNPC::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SADialogueNPC> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    engine::Ref<ChangeTool> tools = LevelToolChanger();
    const bool toolsWereOut = tools && tools->gameObject().activeInHierarchy();
    if (toolsWereOut) {
        tools->HideAll(0.0f);
        co_await engine::WaitSeconds(tools->swapTime);
        if (!self || !person) co_return;
    }

    if (UIControl* ui = UIControl::inst.Get())
        if (engine::Text* name = ui->talkNameText.Get()) name->text = nameNPC;
    co_await engine::WaitSeconds(UIControl::ShowUIElement(DialogueBox()));
    if (!self || !person) co_return;
    person->StartStopTalking(true, true);

    // Index loop: the lines are read again after every wait.
    for (size_t i = 0; i < rant.size(); ++i) {
        if (rant[i].IsEmpty()) continue;
        PresentDialogueLine(rant[i]);
        person->ChangeExpression(rant[i].face);
        person->SetAnim(rant[i].animation, false);
        person->StartStopTalking(true, true);
        co_await HoldDialogueLine(rant[i].maxWaitTime);
        if (!self || !person) co_return;
    }

    person->SetAnim(endAnimation, false);
    person->ChangeExpression(endExpression);
    person->StartStopTalking(false, true);
    co_await engine::WaitSeconds(UIControl::HideUIElement(DialogueBox()));
    if (!self) co_return;

    if (toolsWereOut && tools) tools->gameObject().SetActive(true);
    if (triggerOnFinish) triggerOnFinish->Trigger();
}

void SADialogueNPC::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("nameNPC", nameNPC);
    v.Field("rant", rant);
    v.Field("triggerOnFinish", triggerOnFinish);
    v.Field("endAnimation", endAnimation);
    v.Field("endExpression", endExpression);
}

}  // namespace game
