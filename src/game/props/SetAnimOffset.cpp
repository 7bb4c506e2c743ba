/*
 * Sets the animator's offset parameter once, at start, to a random value between -1 and 1; with no
 * animator assigned it does nothing.
 */
#include "game/props/SetAnimOffset.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetAnimOffset);

void SetAnimOffset::Start() {
    if (engine::Animator* a = anim.Get())
        a->SetFloat(Constants::animOffsetFloatID, engine::Random::Range(-1.0f, 1.0f));
}

void SetAnimOffset::VisitFields(engine::FieldVisitor& v) {
    v.Field("anim", anim);
}

}  // namespace game
