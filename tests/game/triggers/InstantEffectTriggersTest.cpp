#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/render/Camera.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelWorld.h"
#include "game/triggers/TriggerCameraShake.h"
#include "game/triggers/TriggerDestinationText.h"
#include "game/triggers/TriggerPortalRoom.h"
#include "game/triggers/TriggerSFX.h"
#include "game/triggers/TriggerVibration.h"
#include "game/triggers/TriggerWhiteScreen.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using namespace game_test;
using game::GameControl;
using game::InteractPlayer;
using HapticType = engine::Haptics::Type;

namespace {

void Fire(game::Triggerable* t, bool reset) {
    InteractPlayer interaction(t, 0, reset);
    GameControl::Interact(&interaction);
}

// An interface panel that starts hidden and shows or hides in one frame.
game::UITransition* Panel(game::UIControl* ui, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, &ui->transform());
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* t = o->AddComponent<game::UITransition>();
    t->transitionTime = 0.0f;
    return t;
}

struct HeadlessSound {
    engine::HeadlessAudio* audio = nullptr;
    std::unique_ptr<engine::AudioBackend> previous;
    HeadlessSound() {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        audio = backend.get();
        previous = engine::AudioBackend::Set(std::move(backend));
    }
    ~HeadlessSound() { engine::AudioBackend::Set(std::move(previous)); }
};

}  // namespace

TEST(TriggerSFX, PlaysTheAudioManagerSoundOfEachName) {
    using Names = game::TriggerSFX::TriggerSFXNames;
    using Field = game::AudioClipInfo game::AudioManager::*;
    struct Case {
        Names name;
        Field field;
    };
    const Case cases[] = {
        {Names::Portal, &game::AudioManager::portalSFX},
        {Names::Explosion, &game::AudioManager::explosionSFX},
        {Names::ShipCrash, &game::AudioManager::shipCrashSFX},
        {Names::Choir, &game::AudioManager::choirSFX},
        {Names::HeavyPunch, &game::AudioManager::heavyPunchSFX},
        {Names::WaterImpact, &game::AudioManager::waterImpactSFX},
        {Names::PistolFire, &game::AudioManager::pistolShotSFX},
        {Names::CarCrash, &game::AudioManager::carCrashSFX},
        {Names::Boop, &game::AudioManager::boopSFX},
        {Names::Doorbell, &game::AudioManager::doorbellSFX},
    };
    HeadlessSound sound;
    LevelWorld w;
    auto* manager = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
    for (const Case& c : cases) {
        const std::string clip = "sfx" + std::to_string(static_cast<int>(c.name));
        manager->*c.field = game::AudioClipInfo(engine::AudioClipLibrary::Declare(clip, 1.0f));
    }
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerSFX>();
    w.Step(10);  // past the sounds' first cooldown
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.name));
        t->sfxToPlay = c.name;
        Fire(t, static_cast<int>(c.name) % 2 == 1);  // reset plays as well
        ASSERT_FALSE(sound.audio->plays().empty());
        EXPECT_EQ(sound.audio->plays().back().clip, "sfx" + std::to_string(static_cast<int>(c.name)));
        EXPECT_FLOAT_EQ(sound.audio->plays().back().pitch, 1.0f);
    }
    EXPECT_EQ(sound.audio->plays().size(), std::size(cases));
}

TEST(TriggerVibration, OneImpactOfTheAuthoredStrength) {
    using V = game::TriggerVibration::VibrationType;
    engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
    LevelWorld w;
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerVibration>();
    w.Step();
    for (auto [type, expected] : {std::pair{V::Light, HapticType::LightImpact},
                                  {V::Medium, HapticType::MediumImpact},
                                  {V::Heavy, HapticType::HeavyImpact}}) {
        SCOPED_TRACE(engine::EnumName(type));
        haptics->Clear();
        t->vibrate = type;
        Fire(t, false);
        Fire(t, true);
        EXPECT_EQ(haptics->played(), (std::vector<HapticType>{expected, expected}));
    }
}

TEST(TriggerCameraShake, ShakesTheActiveCameraOnlyWhileALevelIsCurrent) {
    struct Case {
        bool levelCurrent, vibrate;
    };
    for (Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.levelCurrent << c.vibrate);
        engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
        LevelWorld w;
        game::CameraControl* cam = w.level->levelCamera.Get();
        cam->cam = engine::GameObject::Create("Lens", &cam->transform())->AddComponent<engine::Camera>();
        w.gc->defaultCamera = cam;
        auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerCameraShake>();
        t->shakeTime = 0.4f;
        t->vibrate = c.vibrate;
        if (c.levelCurrent) w.LoadToStartPanel();
        ASSERT_EQ(GameControl::CurrentLevel() != nullptr, c.levelCurrent);
        Fire(t, false);
        EXPECT_FLOAT_EQ(cam->shakeDuration, c.levelCurrent ? 0.4f : 0.0f);
        EXPECT_EQ(haptics->played().size(), c.levelCurrent && c.vibrate ? 1u : 0u);
    }
}

TEST(TriggerWhiteScreen, ShowsAndHidesTheWhitePanelAndWarnsWithoutOne) {
    LevelWorld w;
    testing_support::LogCapture log;
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerWhiteScreen>();
    w.Step();
    t->Trigger();
    EXPECT_TRUE(log.HasWarning("ui is null"));

    game::UITransition* white = Panel(w.ui, "White");
    w.ui->foregroundWhitePanel = white;
    Fire(t, false);
    w.Step(2);
    EXPECT_TRUE(white->gameObject().activeSelf());
    EXPECT_TRUE(white->show);
    Fire(t, true);
    w.Step(2);
    EXPECT_FALSE(white->show);
}

TEST(TriggerDestinationText, ShowsTheBannerAndTypesTheDestination) {
    LevelWorld w;
    game::UITransition* banner = Panel(w.ui, "Destination");
    auto* labelObject = engine::GameObject::Create("Label", &banner->transform());
    auto* label = labelObject->AddComponent<engine::Text>();
    auto* talk = labelObject->AddComponent<game::UITalkText>();
    talk->talkText = label;
    w.ui->destinationUI = banner;
    w.ui->destinationTalkText = talk;
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerDestinationText>();
    w.Step();
    EXPECT_EQ(t->destinationString, "DESTINATION\nTHE PAST!");
    Fire(t, false);
    w.Step();
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(label->text, "DESTINATION\nTHE PAST!");
    Fire(t, true);
    w.Step(2);
    EXPECT_FALSE(banner->show);
}

namespace {

// A level with one watched portal room: two room meshes, the backdrop and the destination banner.
struct PortalWorld {
    LevelWorld w;
    engine::GameObject* overlapping = engine::GameObject::Create("Overlapping");
    engine::GameObject* blocking = engine::GameObject::Create("Blocking");
    game::UITransition* backdrop = Panel(w.ui, "Backdrop");
    game::UITransition* banner = Panel(w.ui, "Destination");
    engine::Image* background = nullptr;
    game::TriggerPortalRoom* portal = nullptr;
    engine::Ref<game::TriggerPortalRoom> portalRef;

    PortalWorld(bool portalAtStart, int sectionsDone) : w(true, 2) {
        w.manager->levelSectionsCompleted = sectionsDone;
        background =
            engine::GameObject::Create("Background", &w.ui->transform())->AddComponent<engine::Image>();
        w.ui->backGroundImage = background;
        w.ui->backgroundPanel = backdrop;
        w.ui->destinationUI = banner;
        portal = engine::GameObject::Create("Portal")->AddComponent<game::TriggerPortalRoom>();
        portal->portalAtStart = portalAtStart;
        portal->overlappingDefaultMeshGOs = {overlapping, nullptr};
        portal->blockingDefaultMeshGOs = {blocking};
        portalRef = portal;
    }
};

}  // namespace

TEST(TriggerPortalRoom, AtStartHidesTheRoomAndShowsPeopleThroughThePortalUnlessResumedPastIt) {
    struct Case {
        bool portalAtStart;
        int sectionsDone;
        bool throughAlready;
    };
    for (Case c : {Case{false, 0, false}, Case{true, 0, false}, Case{false, 1, false}, Case{true, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.portalAtStart << c.sectionsDone);
        PortalWorld p(c.portalAtStart, c.sectionsDone);
        EXPECT_EQ(game::TriggerPortalRoom::portalGO.Get(), &p.portal->gameObject());
        p.w.LoadToStartPanel();
        ASSERT_EQ(p.w.level->currentSection(), c.sectionsDone);
        EXPECT_EQ(p.overlapping->layer(), c.throughAlready ? 0 : 6);
        EXPECT_EQ(p.blocking->layer(), c.throughAlready ? 0 : 12);
        EXPECT_EQ(p.w.level->applyPortalLayerVisibility, !c.throughAlready);
        EXPECT_EQ(static_cast<bool>(p.portalRef), !c.throughAlready);
        if (c.throughAlready) {
            EXPECT_FALSE(game::TriggerPortalRoom::portalGO);
        }
    }
}

TEST(TriggerPortalRoom, TriggerShowsTheBackdropAndResetLetsThePlayerThrough) {
    PortalWorld p(false, 0);
    p.portal->backgroundColor = {0.2f, 0.3f, 0.4f, 1.0f};
    p.w.LoadToStartPanel();
    Fire(p.portal, false);
    p.w.Step();
    EXPECT_EQ(p.background->color, (engine::Color{0.2f, 0.3f, 0.4f, 1.0f}));
    EXPECT_TRUE(p.backdrop->show);
    EXPECT_TRUE(p.banner->show);

    Fire(p.portal, true);
    p.w.Step(2);
    EXPECT_FALSE(p.w.level->applyPortalLayerVisibility);
    EXPECT_EQ(p.overlapping->layer(), 0);
    EXPECT_EQ(p.blocking->layer(), 0);
    EXPECT_FALSE(p.portalRef);
    EXPECT_FALSE(game::TriggerPortalRoom::portalGO);
    EXPECT_FALSE(p.backdrop->show);
    EXPECT_FALSE(p.banner->show);
}
