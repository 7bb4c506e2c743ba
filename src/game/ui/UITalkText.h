#pragma once
// Dialogue text that types itself out over totalTalkTime, whatever its length. A tap shows
// the whole line at once. A line given while the label is hidden is typed once it shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class UITalkText : public engine::Behaviour {
    ENGINE_COMPONENT(UITalkText)
  public:
    engine::Ref<engine::Text> talkText;
    float totalTalkTime = 0.5f;
    std::optional<std::vector<engine::CharacterInfo>> textInfo;  // none once cleared
    float textTimer = 0.0f;
    bool coroutineRunning = false;
    bool runCoroutineOnStart = false;
    std::string storedText;

    void VisitFields(engine::FieldVisitor& v) override;

    void SpeakNewText(const std::string& speech);
    void ClearText();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine RevealCR();
    void SetAlphas(float revealed);  // revealed: characters shown, fractional for the one in between
    engine::RoutineHandle reveal_;
};

}  // namespace game
