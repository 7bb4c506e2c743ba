#include "game/triggers/TriggerText.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerText);

void TriggerText::Start() {
    const engine::Text* text = textTMP.Get();
    if (!text) return;
    resetText = text->text;
    resetColor = text->color;
}

void TriggerText::Apply(const std::string& newWords, const engine::Color& color) {
    engine::Text* text = textTMP.Get();
    if (!text) return;
    if (changeText) text->text = newWords;
    if (changeColor) text->color = color;
}

}  // namespace game
