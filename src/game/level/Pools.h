#pragma once
// The main scene's object pools: the floating "Miss" texts shown where a zap missed. The pool
// is static, made when the component wakes; it is empty (null) when the template is missing.
#include <memory>

#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/ObjectPool.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class ScoreRiser;

class Pools : public engine::Behaviour {
    ENGINE_COMPONENT(Pools)
  public:
    enum class pool { missRiser = 0 };

    // The floating text to copy, under the interface controller's transform.
    engine::Ref<ScoreRiser> missRiserPrefab;
    // Get gives an active riser, Release deactivates it; at most 16 idle ones are kept.
    static std::unique_ptr<ObjectPool<ScoreRiser>> missRiserPool;

    static constexpr size_t kMissRiserCapacity = 4;
    static constexpr size_t kMissRiserMaxIdle = 16;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::Pools::pool> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"missRiser", 0}};
};
