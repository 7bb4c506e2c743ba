#pragma once
// A dinosaur whose animator shows one of a few states, with the same state bools as other animals.
#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

class DinoAnim : public engine::Behaviour {
    ENGINE_COMPONENT(DinoAnim)
  public:
    enum class Anim { Idle = 0, Walking = 1, Eating = 2, Attacking = 3, Running = 4, Dead = 5 };

    Anim startAnim = Anim::Idle;
    engine::Ref<engine::Animator> animator;  // none: the one on this object

    void SetAnim(Anim newAnim);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::DinoAnim::Anim> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Idle", 0}, {"Walking", 1}, {"Eating", 2}, {"Attacking", 3}, {"Running", 4}, {"Dead", 5}};
};
