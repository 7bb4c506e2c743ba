#include "game/ui/RewardAlien.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardAlien);

void RewardAlien::VisitFields(engine::FieldVisitor& v) {
    Reward::VisitFields(v);
    v.Field("anim", anim);
}

void RewardAlien::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void RewardAlien::Preview(bool) {}

}  // namespace game
