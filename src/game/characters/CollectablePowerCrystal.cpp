/*
 * Runs a spinning crystal that looks different when it was already collected before. StartUpCR
 * replaces the base version: it waits for the level, picks the mesh to show and only then
 * registers. Collected takes the crystal off the level's list and starts the closing animation,
 * which steers the spin in Update through the shared rotateVector and ends by destroying the
 * object.
 */
#include "game/characters/CollectablePowerCrystal.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CollectablePowerCrystal);

namespace {

// The layer is set only when showing; a hidden object keeps the one it had.
void Show(engine::GameObject* go, bool show, int layer) {
    if (!go) return;
    go->SetActive(show);
    if (show) go->SetLayer(layer);
}

}  // namespace

engine::Routine CollectablePowerCrystal::StartUpCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    collected = GameControl::CheckPowerCrystalCollected();

    engine::GameObject* mesh = meshGO.Get();
    if (!mesh) engine::Log::Error("{0}: meshGO is not set", gameObject().name());
    // Either way the crystal is seen only through the scanner.
    if (collected) {
        Show(mesh, false, Constants::layerInside);
        Show(collectedMeshGO.Get(), true, Constants::layerInside);
        // The replacement takes its size from the normal mesh, which can be read even though it is
        // now inactive.
        if (mesh && collectedMeshGO)
            collectedMeshGO->transform().SetLocalScale(mesh->transform().localScale());
    } else {
        Show(mesh, true, Constants::layerInside);
        Show(collectedMeshGO.Get(), false, Constants::layerInside);
    }
    if (mesh && gemSparks) gemSparks->transform().SetLocalScale(mesh->transform().localScale());
    RegisterWithLevel();
}

void CollectablePowerCrystal::Update() {
    if (engine::GameObject* mesh = ShownMesh())
        mesh->transform().Rotate(rotateVector * engine::Time::deltaTime());
}

void CollectablePowerCrystal::Collected() {
    Collectable::Collected();
    // A crystal that was already collected still plays the animation but is not reported again.
    if (!collected) GameControl::CollectPowerCrystal();
    StartRoutine(CollectionAnimCR());
}

// Runs its first step in the frame of the collection; the frame after the elapsed time reaches
// collectionAnimTime the crystal goes.
engine::Routine CollectablePowerCrystal::CollectionAnimCR() {
    if (AudioManager* audio = AudioManager::inst.Get())
        AudioManager::PlaySingleSound(&audio->collectCrystalSFX);
    if (engine::ParticleSystem* sparks = gemSparks.Get()) sparks->Play();

    // The curves are applied to these starting values, not to the previous frame's result, so the
    // factors do not compound.
    const glm::vec3 startSpin = rotateVector;
    const float startIntensity = crystalLight ? crystalLight->intensity : 0.0f;
    const engine::Ref<engine::GameObject> shown = ShownMesh();
    const glm::vec3 startScale = shown ? shown->transform().localScale() : glm::vec3(1.0f);
    if (shown) shown->SetLayer(Constants::layerShow);  // now seen without the scanner

    float elapsed = 0.0f;
    while (elapsed < collectionAnimTime) {
        elapsed += engine::Time::deltaTime();
        // May pass 1 on the last step: with a time of 1 s and frames of 0.4 s, t runs 0.4, 0.8,
        // 1.2. A time of 0 skips the loop, so nothing is divided by zero.
        const float t = elapsed / collectionAnimTime;
        const float scale = collectionScaleCurve.Evaluate(t);
        // Looked up again each frame, since the mesh may disappear while the routine waits.
        if (engine::GameObject* mesh = shown.Get()) mesh->transform().SetLocalScale(startScale * scale);
        rotateVector = startSpin * collectionRotationCurve.Evaluate(t);
        if (engine::Light* light = crystalLight.Get()) light->intensity = startIntensity * scale;
        co_await engine::NextFrame();
    }
    engine::Destroy(&gameObject());
}

void CollectablePowerCrystal::VisitFields(engine::FieldVisitor& v) {
    Collectable::VisitFields(v);
    v.Field("collected", collected);
    v.Field("crystalLight", crystalLight);
    v.Field("meshGO", meshGO);
    v.Field("collectedMeshGO", collectedMeshGO);
    v.Field("rotateVector", rotateVector);
    v.Field("collectionAnimTime", collectionAnimTime);
    v.Field("collectionScaleCurve", collectionScaleCurve);
    v.Field("collectionRotationCurve", collectionRotationCurve);
    v.Field("gemSparks", gemSparks);
}

}  // namespace game
