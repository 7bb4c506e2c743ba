#pragma once
// Scene-wide lighting: ambient light, fog and the sky. One set is in use for the whole game,
// RenderSettings::current(); a scene's content may declare its values as a record, and
// triggers blend them at run time. `current() = {}` puts the defaults back.
#include "engine/base/EnumInfo.h"
#include "engine/base/MathTypes.h"
#include "engine/render/MaterialRef.h"

namespace engine {

class FieldVisitor;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

template <>
struct EnumInfo<AmbientMode> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Skybox", 0}, {"Trilight", 1}, {"Flat", 3}};
};
template <>
struct EnumInfo<FogMode> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};
};

struct RenderSettings {
    // Trilight ambient comes from above, at the horizon and from below; flat ambient is the sky colour.
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;       // exponential modes
    float fogStartDistance = 0.0f;  // linear mode
    float fogEndDistance = 300.0f;

    MaterialRef skybox;

    // The flat ambient colour: another name for the sky colour.
    Color ambientLight() const { return ambientSkyColor; }
    void SetAmbientLight(const Color& c) { ambientSkyColor = c; }

    void VisitFields(FieldVisitor& v);

    // The set in use.
    static RenderSettings& current();
};

}  // namespace engine
