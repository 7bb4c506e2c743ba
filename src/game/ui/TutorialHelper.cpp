#include "game/ui/TutorialHelper.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/characters/ShootableObject.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/tools/ChangeTool.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialHelper);

namespace {

// Shows or hides a hint only when it is not already going that way, so that asking every frame
// does not restart its transition.
void SetHint(const engine::Ref<UITransition>& hint, bool show) {
    UITransition* e = hint.Get();
    if (!e) return;
    const bool up = e->gameObject().activeInHierarchy() && e->show;
    if (show && !up)
        UIControl::ShowUIElement(hint);
    else if (!show && e->gameObject().activeInHierarchy() && e->show)
        UIControl::HideUIElement(hint);
}

}  // namespace

void TutorialHelper::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("outlines", outlines);
    v.Field("outlinedCharacter", outlinedCharacter);
    v.Field("outlinedShootableObject", outlinedShootableObject);
    v.Field("zapTutorialString", zapTutorialString);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineDisplaySpeed", outlineDisplaySpeed);
    v.Field("tutorialObjectScanned", tutorialObjectScanned);
    v.Field("triggered", triggered);
}

void TutorialHelper::Start() {
    const GameControl* game = GameControl::inst.Get();
    if (game && game->minimalUI) {
        engine::Destroy(this);
        return;
    }
    for (const auto& outline : outlines)
        if (engine::Outline* o = outline.Get()) o->SetEnabled(false);
    StartRoutine(StartCR());
}

engine::Routine TutorialHelper::StartCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    const UIControl* ui = UIControl::inst.Get();
    if (engine::Text* text = ui ? ui->zapTutorialText.Get() : nullptr) text->text = zapTutorialString;
}

void TutorialHelper::Trigger() {
    if (triggered) return;
    triggered = true;
    StartRoutine(ScanObjectTutorial());
}

void TutorialHelper::ResetTrigger() {
    triggered = false;
}

void TutorialHelper::ShowArrowPrompt(bool show) {
    const LevelControl* level = GameControl::CurrentLevel();
    if (ChangeTool* tools = level ? level->changeTool.Get() : nullptr) tools->ShowArrowPrompt(show);
}

bool TutorialHelper::CheckReady() {
    const Character* person = outlinedCharacter.Get();
    const ShootableObject* object = outlinedShootableObject.Get();
    const bool ready =
        (outlinedCharacter || outlinedShootableObject) &&
        (!outlinedCharacter || (person && person->GetCurrentStatus() == Character::Status::Default)) &&
        (!outlinedShootableObject || (object && !object->isDestroyed)) && triggered;
    if (ready) return true;
    ShowArrowPrompt(false);
    for (const auto& outline : outlines)
        if (engine::Outline* o = outline.Get()) o->SetEnabled(false);
    DisplayTutorials(false, false);
    ShowArrowPrompt(false);
    return false;
}

void TutorialHelper::DisplayTutorials(bool showFind, bool showZap) {
    const float step = outlineDisplaySpeed * engine::Time::deltaTime();
    if (showFind || showZap) {
        ShowArrowPrompt(false);
        for (const auto& outline : outlines) {
            engine::Outline* o = outline.Get();
            if (!o) continue;
            o->SetEnabled(true);
            o->outlineWidth = engine::MoveTowards(o->outlineWidth, outlineWidth, step);
        }
    } else {
        ShowArrowPrompt(true);
        for (const auto& outline : outlines) {
            engine::Outline* o = outline.Get();
            if (!o || !o->enabled()) continue;
            o->outlineWidth = engine::MoveTowards(o->outlineWidth, 0.0f, step);
            if (o->outlineWidth <= 0.0f) o->SetEnabled(false);
        }
    }
    const UIControl* ui = UIControl::inst.Get();
    if (!ui) return;
    SetHint(ui->findUI, showFind);
    SetHint(ui->zapUI, showZap);
}

// Waits for scanning to begin, then keeps the find hint up (only while scanning) until the
// target has been found; a target found early moves on to the zap hint at once.
engine::Routine TutorialHelper::ScanObjectTutorial() {
    while (GameControl::CurrentMode() != GameMode::Scanning) {
        DisplayTutorials(false, false);
        co_await engine::NextFrame();
    }
    while (!tutorialObjectScanned) {
        if (!CheckReady()) co_return;
        DisplayTutorials(GameControl::CurrentMode() == GameMode::Scanning, false);
        co_await engine::NextFrame();
    }
    StartRoutine(ZapObjectTutorial());
}

engine::Routine TutorialHelper::ZapObjectTutorial() {
    while (CheckReady()) {
        DisplayTutorials(false, GameControl::CurrentMode() == GameMode::Shooting);
        co_await engine::NextFrame();
    }
}

}  // namespace game
