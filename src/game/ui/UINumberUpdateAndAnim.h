#pragma once
// A number label that pops each time it changes. Numbers queued while it is hidden are shown
// one after another once it is visible; a long queue pops twice as fast.
#include <deque>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class UINumberUpdateAndAnim : public engine::Behaviour {
    ENGINE_COMPONENT(UINumberUpdateAndAnim)
  public:
    enum class Format { Score = 0, Time = 1, TextBefore = 2, TextAfter = 3, TextBeforeAndAfter = 4 };

    Format format = Format::Score;
    std::deque<int> targetNumberQueue;  // oldest first
    bool animInProgress = false;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::RectTransform> thisRect;
    engine::AnimationCurve textAnimCurve;
    float numberChangePoint = 0.2f;
    float animTime = 0.3f;
    std::string addStringAfter;
    std::string addStringBefore;

    void VisitFields(engine::FieldVisitor& v) override;

    void UpdateText(int target);
    // How `number` is written in `format`.
    std::string FormatNumber(int number) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine PopCR();
    void WriteNextNumber();
};

}  // namespace game

template <>
struct engine::EnumInfo<game::UINumberUpdateAndAnim::Format> {
    using E = game::UINumberUpdateAndAnim::Format;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Score", int(E::Score)},
        {"Time", int(E::Time)},
        {"TextBefore", int(E::TextBefore)},
        {"TextAfter", int(E::TextAfter)},
        {"TextBeforeAndAfter", int(E::TextBeforeAndAfter)}};
};
