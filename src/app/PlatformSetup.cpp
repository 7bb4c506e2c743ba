#include "app/PlatformSetup.h"

#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

bool InstallPlatform(engine::Runtime& runtime, const std::string& inputFile) {
    engine::Input::Install(runtime);
    if (!inputFile.empty()) {
        auto timeline = engine::InputTimeline::Load(inputFile);
        if (!timeline) return false;
        engine::Input::Play(std::move(*timeline));
    }
    // The interface reads the touch through this bridge; it does not depend on the input module.
    engine::UIEventSystem::Install(runtime, [] {
        return engine::PointerFrame{engine::Input::PrimaryDown(), engine::Input::PrimaryHeld(),
                                    engine::Input::PrimaryUp(), engine::Input::PrimaryPosition()};
    });
    return true;
}

}  // namespace app
