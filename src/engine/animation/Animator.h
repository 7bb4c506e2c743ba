#pragma once
// The parameter store of an animated model: named int, float, bool and trigger parameters that game code
// writes and the renderer reads to choose and blend poses (content maps parameters to poses).
//
// One name, one kind. A parameter's kind is fixed by its declaration in `parameters` or, for a name not
// declared, by the first Set call, which creates it. A call of another kind on it is ignored, and the first
// such call logs one warning for that parameter. Reading a name that does not exist gives the default (0,
// 0, false) and creates nothing. A trigger stays set until it is consumed or reset; it is not a bool.
//
// Lookups compare names in a small flat list and allocate nothing; only creating a parameter allocates.
// The store works whether or not the animator is enabled or its object active.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

template <>
struct EnumInfo<AnimatorParameterType> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}};
};

// A parameter as content declares it. A trigger starts set when defaultBool is true.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    void VisitFields(FieldVisitor& v);
};

// A parameter's live value; only the member of its kind is meaningful (boolValue: a trigger is set).
struct AnimatorParameterValue {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
};

// The state last played on a layer.
struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    float normalizedTime = 0.0f;  // where the state was started; the pose sampler advances it
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
  public:
    Animator();
    ~Animator() override;

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Setting an already set trigger changes nothing: one consume clears it however often it was set.
    void SetTrigger(std::string_view name);
    // Clears a set trigger; a name that does not exist is left undeclared.
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set, without consuming it.
    bool GetTrigger(std::string_view name) const;
    // For the pose sampler: whether the trigger was set; clears it.
    bool ConsumeTrigger(std::string_view name);

    bool HasParameter(std::string_view name) const;
    // Every parameter in creation order (declarations are added on first use after a field visit). Valid
    // until the next parameter is created.
    std::span<const AnimatorParameterValue> parameterValues() const;
    // One line for logs and printing: `AnimInt=3 Speed=1.5 Force Run=false Trigger_A=set`.
    std::string DescribeParameters() const;

    // Starts the named state on a layer (-1: the first layer) at a normalised time.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // The state last played on the layer (-1: the first), or null when none was.
    const AnimatorStateInfo* GetCurrentState(int layer = 0) const;

    // Changes whenever a parameter's value may have changed (never the same for two animators), so
    // a drawer can keep a pose while time and parameters stand still. `speed` is not counted.
    uint64_t revision() const { return revision_; }
    // Changes whenever an animator is made or removed anywhere, so a drawer can keep which animator
    // each piece hangs from.
    static uint64_t population() { return population_; }

    float speed = 1.0f;  // playback rate of the poses; 0 holds them
    // Declared parameters with their defaults. Copies start from these, not from the live values.
    std::vector<AnimatorParameter> parameters;

    void VisitFields(FieldVisitor& v) override;

  private:
    AnimatorParameterValue* Find(std::string_view name) const;
    // The parameter to write, created with `type` when missing; null when it has another kind.
    AnimatorParameterValue* Write(std::string_view name, AnimatorParameterType type);
    // The parameter to read, or null when missing or of another kind.
    const AnimatorParameterValue* Read(std::string_view name, AnimatorParameterType type) const;
    bool KindMatches(AnimatorParameterValue& p, AnimatorParameterType asked) const;
    // Adds the declared parameters not in the store yet; runs on first use after a field visit.
    void ApplyDeclarations() const;

    // Filled lazily so that declarations loaded into a template reach each copy, and so that the log names
    // the object the animator is on.
    mutable std::vector<AnimatorParameterValue> values_;
    mutable std::vector<bool> kindWarned_;  // parallel to values_
    mutable bool declarationsApplied_ = false;
    std::vector<AnimatorStateInfo> states_;
    void Changed() const { revision_ = ++revisions_; }
    mutable uint64_t revision_ = 0;
    static inline uint64_t revisions_ = 0, population_ = 0;
};

}  // namespace engine
