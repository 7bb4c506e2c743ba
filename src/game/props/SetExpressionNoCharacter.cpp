/*
 * Passes startExpression once, at start, through the body to its face control, and does nothing if
 * either the body or its face is unset. Later expression changes are not held back.
 */
#include "game/props/SetExpressionNoCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/FaceControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetExpressionNoCharacter);

void SetExpressionNoCharacter::Start() {
    if (const CharacterBody* b = body.Get())
        if (FaceControl* face = b->face.Get()) face->ChangeExpression(startExpression);
}

void SetExpressionNoCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Field("body", body);
    v.Field("startExpression", startExpression);
}

}  // namespace game
