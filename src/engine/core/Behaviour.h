#pragma once
// A component with a lifecycle, an enabled switch and timed sequences.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable when the object is active; timed sequences keep running.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the sequence at once, up to its first wait. The sequence belongs to this
    // behaviour: it ends when the behaviour is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    uint64_t serial_ = 0;  // creation order, for the update order
    uint32_t routineCount_ = 0;
};

}  // namespace engine
