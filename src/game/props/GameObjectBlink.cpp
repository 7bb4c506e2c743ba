/*
 * Switches an object on and off from one timer, which restarts whenever the object is hidden. The
 * started flag selects the wait before the next showing: startTime at first, offTime afterwards.
 */
#include "game/props/GameObjectBlink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameObjectBlink);

void GameObjectBlink::OnEnable() {
    timer = 0.0f;
    started = false;
}

void GameObjectBlink::Update() {
    timer += engine::Time::deltaTime();
    engine::GameObject* target = gameobjectToBlink.Get();
    const float wait = started ? offTime : startTime;
    // Tested first because the later condition is true here too. With the defaults the object
    // shows from 0 to 0.5 s, hides until 1.5 s and shows again until 2 s.
    if (timer >= wait + onTime) {
        if (target) target->SetActive(false);
        timer = 0.0f;
        started = true;
    } else if (timer >= wait) {
        if (target && !target->activeSelf()) target->SetActive(true);
    }
}

void GameObjectBlink::VisitFields(engine::FieldVisitor& v) {
    v.Field("gameobjectToBlink", gameobjectToBlink);
    v.Field("onTime", onTime);
    v.Field("offTime", offTime);
    v.Field("startTime", startTime);
    v.Field("timer", timer);
    v.Field("started", started);
}

}  // namespace game
