#pragma once
// Changes a 3D text's words and/or colour; reset puts back what the text held when the level started.
#include <string>

#include "engine/base/MathTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerText : public Triggerable {
    ENGINE_COMPONENT(TriggerText)
  public:
    engine::Ref<engine::Text> textTMP;
    bool changeText = false;
    std::string newText;
    std::string resetText;  // taken from the text at start
    bool changeColor = false;
    engine::Color newColor{1.0f};
    engine::Color resetColor{1.0f};  // taken from the text at start

    void Trigger() override { Apply(newText, newColor); }
    void ResetTrigger() override { Apply(resetText, resetColor); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("textTMP", textTMP);
        v.Field("changeText", changeText);
        v.Field("newText", newText);
        v.Field("resetText", resetText);
        v.Field("changeColor", changeColor);
        v.Field("newColor", newColor);
        v.Field("resetColor", resetColor);
    }

  protected:
    void Start() override;

  private:
    void Apply(const std::string& text, const engine::Color& color);
};

}  // namespace game
