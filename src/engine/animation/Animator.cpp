#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

Animator::Animator() {
    ++population_;
    Changed();
}

Animator::~Animator() {
    ++population_;
}

void AnimatorParameter::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultInt", defaultInt);
    v.Field("defaultBool", defaultBool);
}

void Animator::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("speed", speed);
    v.Field("parameters", parameters);
    declarationsApplied_ = false;
    Changed();
}

void Animator::ApplyDeclarations() const {
    declarationsApplied_ = true;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& d = parameters[i];
        if (d.name.empty()) {
            Log::Warning("Animator on '{0}': parameter {1} has no name; skipped", name(), i);
            continue;
        }
        bool repeated = false;
        for (size_t j = 0; j < i && !repeated; ++j) repeated = parameters[j].name == d.name;
        if (repeated) {
            Log::Warning("Animator on '{0}': parameter '{1}' is declared twice; the first declaration holds",
                         name(), d.name);
            continue;
        }
        bool present = false;
        for (const auto& p : values_) present = present || p.name == d.name;
        if (present) continue;  // a value set before this declaration arrived keeps its value
        values_.push_back({d.name, d.type, d.defaultFloat, d.defaultInt, d.defaultBool});
        kindWarned_.push_back(false);
    }
}

AnimatorParameterValue* Animator::Find(std::string_view name) const {
    if (!declarationsApplied_) ApplyDeclarations();
    for (auto& p : values_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::KindMatches(AnimatorParameterValue& p, AnimatorParameterType asked) const {
    if (p.type == asked) return true;
    auto warned = kindWarned_.begin() + (&p - values_.data());
    if (!*warned) {
        *warned = true;
        Log::Warning("Animator on '{0}': parameter '{1}' is of kind {2}, not {3}; the call is ignored",
                     name(), p.name, EnumName(p.type), EnumName(asked));
    }
    return false;
}

AnimatorParameterValue* Animator::Write(std::string_view name, AnimatorParameterType type) {
    AnimatorParameterValue* p = Find(name);
    if (!p) {
        Changed();
        values_.push_back({std::string(name), type});
        kindWarned_.push_back(false);
        return &values_.back();
    }
    return KindMatches(*p, type) ? p : nullptr;
}

const AnimatorParameterValue* Animator::Read(std::string_view name, AnimatorParameterType type) const {
    AnimatorParameterValue* p = Find(name);
    return p && KindMatches(*p, type) ? p : nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Write(name, AnimatorParameterType::Int); p && p->intValue != value) {
        p->intValue = value;
        Changed();
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    // Bitwise, so that a NaN written again reads as unchanged and a change of sign as a change.
    if (auto* p = Write(name, AnimatorParameterType::Float);
        p && std::memcmp(&p->floatValue, &value, sizeof value) != 0) {
        p->floatValue = value;
        Changed();
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Write(name, AnimatorParameterType::Bool); p && p->boolValue != value) {
        p->boolValue = value;
        Changed();
    }
}

int Animator::GetInteger(std::string_view name) const {
    const auto* p = Read(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* p = Read(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* p = Read(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Write(name, AnimatorParameterType::Trigger); p && !p->boolValue) {
        p->boolValue = true;
        Changed();
    }
}

void Animator::ResetTrigger(std::string_view name) {
    AnimatorParameterValue* p = Find(name);
    if (p && KindMatches(*p, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
        Changed();
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    const auto* p = Read(name, AnimatorParameterType::Trigger);
    return p && p->boolValue;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    AnimatorParameterValue* p = Find(name);
    if (!p || !KindMatches(*p, AnimatorParameterType::Trigger) || !p->boolValue) return false;
    p->boolValue = false;
    Changed();
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

std::span<const AnimatorParameterValue> Animator::parameterValues() const {
    if (!declarationsApplied_) ApplyDeclarations();
    return values_;
}

std::string Animator::DescribeParameters() const {
    std::string out;
    auto to = std::back_inserter(out);
    for (const auto& p : parameterValues()) {
        if (!out.empty()) out += ' ';
        switch (p.type) {
            case AnimatorParameterType::Float:
                fmt::format_to(to, "{}={}", p.name, p.floatValue);
                break;
            case AnimatorParameterType::Int:
                fmt::format_to(to, "{}={}", p.name, p.intValue);
                break;
            case AnimatorParameterType::Bool:
                fmt::format_to(to, "{}={}", p.name, p.boolValue);
                break;
            case AnimatorParameterType::Trigger:
                fmt::format_to(to, "{}={}", p.name, p.boolValue ? "set" : "clear");
                break;
        }
    }
    return out;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer == -1) layer = 0;
    if (layer < 0) {
        Log::Warning("Animator on '{0}': no layer {1}; Play('{2}') is ignored", name(), layer, stateName);
        return;
    }
    for (auto& s : states_) {
        if (s.layer == layer) {
            s.name.assign(stateName);
            s.normalizedTime = normalizedTime;
            return;
        }
    }
    states_.push_back({std::string(stateName), layer, normalizedTime});
}

const AnimatorStateInfo* Animator::GetCurrentState(int layer) const {
    if (layer == -1) layer = 0;
    for (const auto& s : states_)
        if (s.layer == layer) return &s;
    return nullptr;
}

}  // namespace engine
