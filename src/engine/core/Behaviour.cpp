/*
 * Applies the enabled switch and passes timed sequences to the current runtime's scheduler, with
 * the behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {

Behaviour::~Behaviour() {
    // The scheduler is reached only when sequences remain and a runtime still exists, so a
    // behaviour may be destroyed after its runtime.
    if (routineCount_ > 0 && Runtime::Exists()) Runtime::Current().routines().StopAllOwnedBy(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& o = gameObject();
    // On an inactive object only the flag changes; GameObject::Activate reads it when the object
    // wakes.
    if (!o.activeInHierarchy()) return;
    if (value) {
        o.Activate(*this);
    } else if (live_) {
        // Cleared before the callback, so an OnDisable that switches the behaviour back on gets a
        // fresh OnEnable.
        live_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a timed sequence on '{0}': the object is inactive", name());
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Runtime::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().routines().StopAllOwnedBy(this);
}

}  // namespace engine
