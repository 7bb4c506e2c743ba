#pragma once
// Teaches the two tools on one target: outlines it and shows the find hint while the player
// should scan, then the zap hint once the target has been found, and the tool changer's arrow
// prompt whenever no hint is up. Ends when the target is dealt with or the trigger is reset.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "game/common/Triggerable.h"

namespace game {

class Character;
class ShootableObject;

class TutorialHelper : public Triggerable {
    ENGINE_COMPONENT(TutorialHelper)
  public:
    std::vector<engine::Ref<engine::Outline>> outlines;
    engine::Ref<Character> outlinedCharacter;
    engine::Ref<ShootableObject> outlinedShootableObject;
    std::string zapTutorialString = "Tap to Zap Aliens";
    float outlineWidth = 16.0f;
    float outlineDisplaySpeed = 32.0f;   // width per second
    bool tutorialObjectScanned = false;  // set by the tutorial collectable
    bool triggered = false;

    void Trigger() override;
    void ResetTrigger() override;

    // Whether the tutorial goes on; when not, its display is taken down.
    bool CheckReady();
    // Once a frame while a sequence runs.
    void DisplayTutorials(bool showFind, bool showZap);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine StartCR();
    engine::Routine ScanObjectTutorial();
    engine::Routine ZapObjectTutorial();
    void ShowArrowPrompt(bool show);
};

}  // namespace game
