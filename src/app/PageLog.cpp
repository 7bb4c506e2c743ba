#include "app/PageLog.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ScreenTargets.h"
#include "engine/base/Log.h"
#include "engine/content/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace app {

namespace {

// Whether an element and the children it shows have all finished growing in. The depth bound
// keeps a child list that loops back on itself from walking for ever.
bool Still(const game::UITransition& t, int depth = 0) {
    if (t.inProgress) return false;
    if (depth >= 8) return true;
    for (const auto& child : t.childTransitions) {
        const game::UITransition* c = child.Get();
        if (c && c->gameObject().activeInHierarchy() && !Still(*c, depth + 1)) return false;
    }
    return true;
}

// The panel once it is fully up: itself and its buttons still.
const game::UITransition* ShownStill(const engine::Ref<game::UITransition>& panel) {
    const game::UITransition* t = panel.Get();
    return t && t->gameObject().activeInHierarchy() && Still(*t) ? t : nullptr;
}

std::optional<engine::Vector2> StartButton(const game::UITransition& panel,
                                           std::vector<engine::Button*>& buttons) {
    buttons.clear();
    panel.gameObject().GetComponentsInChildren<engine::Button>(buttons, false);
    for (engine::Button* b : buttons)
        if (b->gameObject().name().find("Start Button") != std::string::npos)
            return TappableCentre(b->gameObject());
    return std::nullopt;
}

}  // namespace

void PageLog::AfterFrame() {
    const engine::Runtime& runtime = engine::Runtime::Current();
    scratch_.clear();
    // A scene counts once it is awake: a background load builds it first, unseen.
    for (const auto& scene : runtime.scenes())
        if (scene->buildIndex() >= 0 && scene->isLoaded()) scratch_.push_back(scene->buildIndex());
    for (const auto& scene : runtime.scenes())
        if (scene->buildIndex() >= 0 && scene->isLoaded() &&
            std::find(scenes_.begin(), scenes_.end(), scene->buildIndex()) == scenes_.end())
            engine::Log::Info("scene {0} loaded", scene->name());
    const std::vector<std::string>& build = engine::content::BuildScenes();
    for (int index : scenes_)
        if (std::find(scratch_.begin(), scratch_.end(), index) == scratch_.end() &&
            static_cast<size_t>(index) < build.size())
            engine::Log::Info("scene {0} left", std::filesystem::path(build[index]).stem().string());
    scenes_.swap(scratch_);

    const game::UIControl* ui = game::UIControl::inst.Get();
    const game::UITransition* panel = nullptr;
    if (ui)
        panel = ShownStill(ui->levelStartUI) ? ShownStill(ui->levelStartUI) : ShownStill(ui->minLevelStartUI);
    const std::optional<engine::Vector2> button = panel ? StartButton(*panel, buttons_) : std::nullopt;
    if (button && !startShown_)
        engine::Log::Info("start panel shown, start button at ({0:.0f}, {1:.0f})", button->x, button->y);
    startShown_ = button.has_value();
}

}  // namespace app
