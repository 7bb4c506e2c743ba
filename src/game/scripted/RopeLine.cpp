#include "game/scripted/RopeLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

void PlaceRope(engine::LineRenderer* rope, const engine::Transform& top, const engine::GameObject* hand) {
    if (!rope) return;
    if (rope->positionCount() != 2) rope->SetPositionCount(2);
    rope->SetPosition(0, top.position());
    if (hand) rope->SetPosition(1, hand->transform().position());
}

void ShowRope(engine::LineRenderer* rope, bool show) {
    if (rope) rope->SetEnabled(show);
}

}  // namespace game
