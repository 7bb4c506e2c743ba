#pragma once
// A component with a lifecycle, an enabled switch and timed sequences.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"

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
    // The runtime calls Update and LateUpdate only on behaviours whose class has them: these
    // defaults tell it, on their first call, to leave this behaviour out from then on. An override
    // therefore never calls Behaviour::Update or Behaviour::LateUpdate.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;
    friend class Scene;

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    bool noUpdate_ = false;                               // the class has no Update of its own
    bool noLateUpdate_ = false;                           // nor LateUpdate
    uint32_t updateSlot_ = kNoSlot, lateSlot_ = kNoSlot;  // places in the scene's update lists
    uint64_t serial_ = 0;                                 // creation order, for the update order
    uint32_t routineCount_ = 0;
    uint32_t firstRoutine_ = 0, lastRoutine_ = 0;  // this behaviour's sequences, in start order
};

}  // namespace engine
