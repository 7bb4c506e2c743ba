#include "game/ui/UIProgressIndicator.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIProgressIndicator);

void UIProgressIndicator::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("myPosition", myPosition);
    v.Field("Skull", Skull);
    v.Field("normalSize", normalSize);
    v.Field("expandedSize", expandedSize);
    v.Field("completedColor", completedColor);
    v.Field("inCompleteColor", inCompleteColor);
    v.Field("currentColor", currentColor);
    v.Field("currentPosition", currentPosition);
}

void UIProgressIndicator::Awake() {
    myRect = GetComponent<engine::RectTransform>();
    myImage = GetComponent<engine::Image>();
    if (!myRect) engine::Log::Error("Rect missing on {0}", name());
    if (!myImage) engine::Log::Error("Image missing on {0}", name());
}

void UIProgressIndicator::OnEnable() {
    SetIndicator();
}

void UIProgressIndicator::SetIndicator() {
    engine::RectTransform* r = myRect.Get();
    engine::Image* image = myImage.Get();
    if (myPosition != currentPosition) {
        const bool ahead = currentPosition < myPosition;
        if (r) r->sizeDelta = glm::vec2(normalSize[0], normalSize[1]);
        if (image) image->color = ahead ? inCompleteColor : completedColor;
        if (UITransition* skull = Skull.Get()) skull->gameObject().SetActive(ahead);
    } else {
        if (r) r->sizeDelta = glm::vec2(expandedSize[0], expandedSize[1]);
        if (image) image->color = currentColor;
        if (Skull) UIControl::HideUIElement(Skull);
    }
}

}  // namespace game
