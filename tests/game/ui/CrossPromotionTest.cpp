#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/DesktopStoreLinks.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/Button.h"
#include "game/ui/ServiceSettings.h"
#include "game/ui/UIButtonAction.h"
#include "game/ui/UIControl.h"

using engine::Analytics;
using game::ServiceSettings;

namespace {

class RecordingAnalytics : public Analytics {
  public:
    std::vector<std::pair<std::string, BackEnd>> custom;
    void CustomEvent(std::string_view name, BackEnd backEnd) override { custom.emplace_back(name, backEnd); }
    void LevelEvent(LevelStatus, int) override {}
};

TEST(CrossPromotion, ReportsToBothBackEndsAndOpensTheCompanionsPage) {
    struct Case {
        const char* companion;
        std::vector<std::string> opened;
    } cases[] = {
        {"com.pellowick.companion", {"market://details?id=com.pellowick.companion"}},
        {"", {}},
        {"com.x\" --exec=calc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.companion);
        const ServiceSettings saved = ServiceSettings::Current();
        ServiceSettings::Current().companionGooglePlayBundleID = c.companion;
        engine::ScopedService<Analytics, RecordingAnalytics> analytics;
        engine::ScopedService<engine::StoreLinks, engine::DesktopStoreLinks> store;
        engine::Runtime rt;
        engine::GameObject::Create("UI")->AddComponent<game::UIControl>();
        engine::GameObject* object = engine::GameObject::Create("crossPromo");
        auto* button = object->AddComponent<engine::Button>();
        object->AddComponent<game::UIButtonAction>()->action = game::UIButtonAction::Action::CrossPromotion;
        rt.Step(1.0 / 60.0);

        button->onClick.Invoke();
        const std::vector<std::pair<std::string, Analytics::BackEnd>> events = {
            {"CrossPromoTapped", Analytics::BackEnd::Gameplay},
            {"CrossPromoTapped", Analytics::BackEnd::App}};
        EXPECT_EQ(analytics->custom, events);
        EXPECT_EQ(store->opened(), c.opened);
        ServiceSettings::Current() = saved;
    }
}

TEST(CrossPromotion, TheBuiltInCompanionIdentifierIsAValidOne) {
    EXPECT_TRUE(engine::StoreLinks::IsValidIdentifier(ServiceSettings().companionGooglePlayBundleID));
}

}  // namespace
