#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("interactable", interactable);
}

}  // namespace engine
