/*
 * Builds the static pool of floating texts from a prefab when the component wakes. The pool works
 * through four callbacks: one makes a copy under the interface controller, two switch a copy on
 * and off, and one destroys it. Code that uses missRiserPool must run after Awake and allow for
 * null.
 */
#include "game/level/Pools.h"

#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/ui/ScoreRiser.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Pools);

std::unique_ptr<ObjectPool<ScoreRiser>> Pools::missRiserPool;

void Pools::VisitFields(engine::FieldVisitor& v) {
    v.Field("missRiserPrefab", missRiserPrefab);
}

void Pools::Awake() {
    if (!missRiserPrefab) {
        engine::Log::Error("missRiserPrefab missing");
        // The pool is static, so one made by an earlier Pools may still be here; it must not
        // outlast a failed setup.
        missRiserPool.reset();
        return;
    }
    // Captured by value instead of this, since the static pool can outlive the component.
    engine::Ref<ScoreRiser> prefab = missRiserPrefab;
    missRiserPool = std::make_unique<ObjectPool<ScoreRiser>>(
        [prefab]() -> ScoreRiser* {
            ScoreRiser* original = prefab.Get();
            if (!original) {
                engine::Log::Error("missRiserPrefab missing");
                return nullptr;
            }
            // Looked up for each new copy, so the copy goes under whichever UIControl is current.
            UIControl* ui = UIControl::inst.Get();
            if (!ui) {
                engine::Log::Error("UIControl.inst is null");
                return nullptr;
            }
            return engine::Instantiate(*original, &ui->transform());
        },
        [](ScoreRiser& riser) { riser.gameObject().SetActive(true); },
        [](ScoreRiser& riser) { riser.gameObject().SetActive(false); },
        [](ScoreRiser& riser) { engine::Destroy(&riser.gameObject()); }, kMissRiserCapacity,
        kMissRiserMaxIdle);
}

}  // namespace game
