#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FirebaseDebugInfo.h"

namespace {

class SwitchableRemoteConfig : public engine::RemoteConfig {
  public:
    bool fetched = false;
    std::string GetValue(std::string_view) override { return {}; }
    bool IsFetched() override { return fetched; }
};

TEST(FirebaseDebugInfo, ShowsWhetherTheConfigurationArrivedAndTheSeconds) {
    engine::ScopedService<engine::RemoteConfig, SwitchableRemoteConfig> config;
    engine::Runtime rt;
    engine::GameObject* object = engine::GameObject::Create("debug");
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    engine::GameObject* label = engine::GameObject::Create("time", &object->transform());
    label->AddComponent<engine::RectTransform>();
    auto* text = label->AddComponent<engine::Text>();
    auto* info = object->AddComponent<game::FirebaseDebugInfo>();
    info->remoteConfigReady_Image = image;
    info->time_Time_no = text;
    info->yes_Color = {0, 1, 0, 1};
    info->no_Color = {1, 0, 0, 1};

    rt.Step(1.0 / 60.0);
    EXPECT_EQ(image->color, info->no_Color);
    EXPECT_EQ(text->text, "0");  // well under a second of real time since start
    config->fetched = true;
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(image->color, info->yes_Color);
}

}  // namespace
