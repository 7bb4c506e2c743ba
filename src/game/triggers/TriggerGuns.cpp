#include "game/triggers/TriggerGuns.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerGuns);

void TriggerGuns::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("guns", guns);
    v.Field("firingTime", firingTime);
    v.Field("waitRange", waitRange);
    v.Field("xRotationRange", xRotationRange);
    v.Field("yRotationRange", yRotationRange);
    v.Field("firing", firing);
}

void TriggerGuns::Trigger() {
    // After a reset a gun may still be in its pause: it takes the flag up again.
    firing = true;
    firingSequences_.resize(guns.size());
    for (size_t i = 0; i < guns.size(); ++i)
        if (!firingSequences_[i].Running())
            firingSequences_[i].Start(*this, FiringCR(static_cast<int>(i), i % 2 == 0));
}

void TriggerGuns::ResetTrigger() {
    firing = false;
}

engine::Routine TriggerGuns::FiringCR(int index, bool fireAtOnce) {
    engine::Log::Info("Starting {0}", index);
    const engine::Ref<engine::ParticleSystem> gun = guns[static_cast<size_t>(index)];
    if (fireAtOnce) {
        if (engine::ParticleSystem* particles = gun.Get()) particles->Play();
        co_await engine::WaitSeconds(firingTime);
    }
    while (true) {
        if (!firing) break;
        co_await engine::WaitSeconds(engine::Random::Range(waitRange.x, waitRange.y));
        if (!firing) break;
        if (engine::ParticleSystem* particles = gun.Get()) {
            engine::Transform& t = particles->transform();
            const float x = engine::Random::Range(xRotationRange.x, xRotationRange.y);
            const float y = engine::Random::Range(yRotationRange.x, yRotationRange.y);
            t.SetRotation(engine::Euler(x, y, t.eulerAngles().z));
        }
        engine::Log::Info("Shooting {0}", index);
        if (engine::ParticleSystem* particles = gun.Get()) particles->Play();
        co_await engine::WaitSeconds(firingTime);
    }
    engine::Log::Info("Ending {0}", index);
}

}  // namespace game
