#pragma once
// The publisher's analytics: custom events for one of two back ends, and level progress events.
// Fire and forget: nothing is returned and a failure never reaches the game.
#include <memory>
#include <string_view>

namespace engine {

class Analytics {
  public:
    enum class BackEnd { App, Gameplay };
    enum class LevelStatus { Start, Fail, Complete };

    virtual ~Analytics() = default;

    virtual void CustomEvent(std::string_view name, BackEnd backEnd) = 0;
    virtual void LevelEvent(LevelStatus status, int levelNumber) = 0;

    // The service: a FileAnalytics until another is set; null restores that default.
    static Analytics& Get();
    static std::unique_ptr<Analytics> Set(std::unique_ptr<Analytics> analytics);
};

std::string_view ToString(Analytics::BackEnd backEnd);
std::string_view ToString(Analytics::LevelStatus status);

}  // namespace engine
