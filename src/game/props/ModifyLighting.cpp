/*
 * Turns trigger and reset commands into one running blend of the global render settings. Both
 * commands set the trigger flag and start BlendCR if none is running. The routine reads the flag
 * again on every step, so its clock climbs towards triggerTime or falls back towards 0. The
 * changing flag keeps two blends from writing the same settings at once.
 */
#include "game/props/ModifyLighting.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ModifyLighting);

void ModifyLighting::Trigger() {
    trigger = true;
    if (!changing) StartRoutine(BlendCR());
}

void ModifyLighting::ResetTrigger() {
    trigger = false;
    if (!changing) StartRoutine(BlendCR());
}

void ModifyLighting::Apply(float f) const {
    engine::RenderSettings& rs = engine::RenderSettings::current();
    if (changeSky) {
        rs.ambientSkyColor = engine::Lerp(skyColorStart, skyColorEnd, f);
        rs.ambientEquatorColor = engine::Lerp(equatorColorStart, equatorColorEnd, f);
        rs.ambientGroundColor = engine::Lerp(groundColorStart, groundColorEnd, f);
    }
    if (changeFog) rs.fogColor = engine::Lerp(fogColorStart, fogColorEnd, f);
}

engine::Routine ModifyLighting::BlendCR() {
    changing = true;
    if (startDelay > 0.0f) co_await engine::WaitSeconds(startDelay);
    // Read after the delay, so the last command given during the wait decides the end from which
    // the clock starts.
    float clock = trigger ? 0.0f : triggerTime;
    if (changeSkyBox) engine::RenderSettings::current().skybox = trigger ? skyBoxEnd : skyBoxStart;
    while (clock >= 0.0f && clock <= triggerTime) {
        clock += trigger ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        // A triggerTime of 0 still enters the loop once with the clock at 0; the end value is then
        // taken directly instead of dividing by zero.
        Apply(triggerTime > 0.0f ? clock / triggerTime : (trigger ? 1.0f : 0.0f));
        co_await engine::NextFrame();
    }
    // The step that ends the loop has run past the range, so the exact end is written here.
    Apply(trigger ? 1.0f : 0.0f);
    changing = false;
}

void ModifyLighting::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("changeSky", changeSky);
    v.Field("startDelay", startDelay);
    v.Field("skyColorStart", skyColorStart);
    v.Field("equatorColorStart", equatorColorStart);
    v.Field("groundColorStart", groundColorStart);
    v.Field("skyColorEnd", skyColorEnd);
    v.Field("equatorColorEnd", equatorColorEnd);
    v.Field("groundColorEnd", groundColorEnd);
    v.Field("changeFog", changeFog);
    v.Field("fogColorStart", fogColorStart);
    v.Field("fogColorEnd", fogColorEnd);
    v.Field("triggerTime", triggerTime);
    v.Field("changing", changing);
    v.Field("trigger", trigger);
    v.Field("changeSkyBox", changeSkyBox);
    v.Field("skyBoxStart", skyBoxStart);
    v.Field("skyBoxEnd", skyBoxEnd);
}

}  // namespace game
