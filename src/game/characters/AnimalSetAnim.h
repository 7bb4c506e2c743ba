#pragma once
// An animal whose animator shows one of a few states (walk, eat, attack, run, dead), one bool a state.
#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

class AnimalSetAnim : public engine::Behaviour {
    ENGINE_COMPONENT(AnimalSetAnim)
  public:
    enum class AnimalAnims { Idle = 0, Walk = 1, Eat = 2, Attack = 3, Run = 4, Dead = 5 };

    engine::Ref<engine::Animator> anim;  // found when started
    AnimalAnims startAnim = AnimalAnims::Idle;
    float offset = 0.0f;  // animation start offset; 0 leaves the animator's own

    void SetAnim(AnimalAnims newAnim);
    // Sets the one state bool of `state` (1 to 5) and clears the others; 0 clears all.
    static void SetAnimalState(engine::Animator& animator, int state);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::AnimalSetAnim::AnimalAnims> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"Idle", 0},   {"Walk", 1}, {"Eat", 2},
                                                                   {"Attack", 3}, {"Run", 4},  {"Dead", 5}};
};
