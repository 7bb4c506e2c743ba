#include "game/ui/FirebaseDebugInfo.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FirebaseDebugInfo);

void FirebaseDebugInfo::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("remoteConfigReady_Image", remoteConfigReady_Image);
    v.Field("time_Time_no", time_Time_no);
    v.Field("yes_Color", yes_Color);
    v.Field("no_Color", no_Color);
}

void FirebaseDebugInfo::Update() {
    if (engine::Image* image = remoteConfigReady_Image.Get())
        image->color = engine::RemoteConfig::Get().IsFetched() ? yes_Color : no_Color;
    if (engine::Text* label = time_Time_no.Get()) {
        const auto seconds = static_cast<long long>(std::floor(engine::Time::realtimeSinceStartup()));
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            label->text = std::to_string(seconds);
        }
    }
}

}  // namespace game
