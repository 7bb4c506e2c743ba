/*
 * Plays sounds through the game's audio manager into a back end that records events instead of
 * being listened to. A test passes an AudioClipInfo record to a static AudioManager function,
 * which works through the single live manager and, on the first play, gives the record an
 * AudioSource on the manager's object. The test then reads the recorded events, the source and the
 * record's own fields. Time moves only through Step, so cooldowns and clip lengths are crossed by
 * counting frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level/AudioManager.h"
#include "support/LogCapture.h"

using engine::AudioAction;
using engine::AudioEvent;
using game::AudioClipInfo;
using game::AudioManager;

namespace {

// Seven frames, 0.117 s, is the gap the tests use to let a default cooldown run out.
constexpr double kStep = 1.0 / 60.0;

// Only the clip is given, so the record keeps the default volume, priority and cooldown.
AudioClipInfo Sound(const std::string& name, float length = 0.5f) {
    return AudioClipInfo(engine::AudioClipLibrary::Declare(name, length));
}

// A main scene with the audio manager and a recording back end, run past the first cooldown
// (records start as if played at time 0).
struct AudioWorld {
    engine::Runtime rt;
    engine::HeadlessAudio* audio = nullptr;
    // Holds the back end that was installed before, so that the destructor can put it back.
    std::unique_ptr<engine::AudioBackend> previous;
    AudioManager* manager = nullptr;

    AudioWorld() {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        // Taken before the move, which leaves the unique_ptr empty. The engine owns the back end
        // from then on, and this pointer is good only until the destructor replaces it.
        audio = backend.get();
        previous = engine::AudioBackend::Set(std::move(backend));
        // A fixed seed makes the pitch variation and the random list picks the same in each run.
        engine::Random::InitState(3);
        manager = engine::GameObject::Create("Main")->AddComponent<AudioManager>();
        manager->boopSFX = Sound("boop");
        manager->levelSuccessStinger = Sound("stinger", 3.0f);
        manager->scanLoopSFX = Sound("scanLoop", 1.0f);
        Step(10);
        // Drops whatever was recorded during set-up, so the tests count from zero.
        audio->Clear();
    }
    // Runs before the members are destroyed, so the earlier back end is in place again while the
    // runtime shuts down.
    ~AudioWorld() { engine::AudioBackend::Set(std::move(previous)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    // An empty clip name matches events of all clips. The result is a copy and stays valid after
    // the back end is cleared.
    std::vector<AudioEvent> Events(AudioAction action, const std::string& clip = "") const {
        std::vector<AudioEvent> out;
        for (const AudioEvent& e : audio->events())
            if (e.action == action && (clip.empty() || e.clip == clip)) out.push_back(e);
        return out;
    }
    size_t Plays(const std::string& clip = "") const { return Events(AudioAction::Play, clip).size(); }
};

}  // namespace

TEST(AudioManager, CooldownKeepsRepeatsApart) {
    struct Case {
        float cooldown;
        int gapFrames;
        size_t plays;
    };
    const Case cases[] = {
        {0.1f, 0, 1},                 // twice in one frame
        {0.1f, 5, 1},                 // 0.083 s apart
        {0.1f, 7, 2},                 // 0.117 s apart
        {0.5f, 20, 1},                // an authored longer cooldown
        {0.5f, 31, 2}, {0.0f, 0, 2},  // no cooldown: the second play restarts the sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cooldown << " s, " << c.gapFrames << " frames");
        AudioWorld w;
        w.manager->boopSFX.clipCooldown = c.cooldown;
        // Ten frames from set-up plus these 30 make 0.67 s. Without them the 0.5 s cooldown would
        // still be running from time 0 and swallow the first play.
        w.Step(30);  // past the longer cooldown since time 0
        AudioManager::PlaySingleSound(&w.manager->boopSFX);
        // Twenty frames are 0.33 s and fall inside the 0.5 s cooldown, while 31 are 0.52 s and
        // fall outside it.
        w.Step(c.gapFrames);
        AudioManager::PlaySingleSound(&w.manager->boopSFX);
        const auto plays = w.Events(AudioAction::Play);
        ASSERT_EQ(plays.size(), c.plays);
        EXPECT_EQ(plays.front().source, plays.back().source);  // one record, one source
    }
}

TEST(AudioManager, PitchOfSinglesAndCombos) {
    struct Case {
        const char* name;
        std::function<void(AudioClipInfo*)> play;
        float low, high;
    };
    // A single sound's pitch stays within the variation either side of 1. A combo's pitch is 1
    // plus the combo times the increment: 5 by 0.1 gives 1.5, and combo 0 gives 1.
    const Case cases[] = {
        {"single, no variation", [](AudioClipInfo* a) { AudioManager::PlaySingleSound(a, 0.0f); }, 1.0f,
         1.0f},
        {"single, varied", [](AudioClipInfo* a) { AudioManager::PlaySingleSound(a, 0.05f); }, 0.95f, 1.05f},
        {"combo 5 by 0.1", [](AudioClipInfo* a) { AudioManager::PlayComboSFX(a, 5, 0.1f); }, 1.5f, 1.5f},
        {"combo 0", [](AudioClipInfo* a) { AudioManager::PlayComboSFX(a, 0, 0.1f); }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w;
        std::vector<float> pitches;
        for (int i = 0; i < 20; ++i) {
            c.play(&w.manager->boopSFX);
            // Lets the cooldown run out, so that each of the 20 calls is heard.
            w.Step(7);
        }
        const auto plays = w.Events(AudioAction::Play);
        ASSERT_EQ(plays.size(), 20u);
        bool varied = false;
        for (const AudioEvent& e : plays) {
            // The small margin absorbs float rounding at the ends of the range.
            EXPECT_GE(e.pitch, c.low - 1e-6f);
            EXPECT_LE(e.pitch, c.high + 1e-6f);
            varied = varied || e.pitch != plays.front().pitch;
        }
        // Pitches must differ exactly when the range has a width. This catches a variation that is
        // ignored, which the range checks alone would let through.
        EXPECT_EQ(varied, c.low != c.high);
    }
}

TEST(AudioManager, EachRecordGetsOneSourceWithItsDefaults) {
    AudioWorld w;
    // The 0.7 and the 40 are checked below as the volume of the plays and the priority of the
    // source.
    w.manager->boopSFX = AudioClipInfo(engine::AudioClipLibrary::Declare("boop", 0.5f), 0.7f, 40, 0.1f);
    const size_t componentsBefore = w.manager->gameObject().components().size();
    AudioManager::PlaySingleSound(&w.manager->boopSFX, 0.0f);
    AudioManager::PlaySingleSound(&w.manager->levelSuccessStinger, 0.0f);
    w.Step(7);
    AudioManager::PlaySingleSound(&w.manager->boopSFX, 0.0f);
    // Three plays of two records add two components, so a source is created at the first play and
    // used again after that.
    EXPECT_EQ(w.manager->gameObject().components().size(), componentsBefore + 2);

    engine::AudioSource* boop = w.manager->boopSFX.source.Get();
    ASSERT_NE(boop, nullptr);
    EXPECT_EQ(&boop->gameObject(), &w.manager->gameObject());
    EXPECT_EQ(boop->priority(), 40);
    EXPECT_FALSE(boop->loop());
    const auto plays = w.Events(AudioAction::Play, "boop");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
    EXPECT_NE(w.manager->levelSuccessStinger.source.Get(), boop);
    // This record set no volume, so 0.4 is the default.
    EXPECT_FLOAT_EQ(w.Events(AudioAction::Play, "stinger").front().volume, 0.4f);
    // Only loops are entered in this list, which is what lets StopAllLoops pass over one-shots.
    EXPECT_TRUE(w.manager->allLoopingAudioSources.empty());

    // Deactivating and waking the manager's object leaves its sources quiet.
    w.audio->Clear();
    w.manager->gameObject().SetActive(false);
    w.manager->gameObject().SetActive(true);
    EXPECT_EQ(w.Plays(), 0u);
}

TEST(AudioManager, StopAllLoopsLeavesOneShotsPlaying) {
    AudioWorld w;
    AudioManager::PlayLoop(&w.manager->scanLoopSFX);
    AudioManager::PlaySingleSound(&w.manager->levelSuccessStinger);
    // A record has no source until it is first played, so the pointers are fetched after the two
    // calls.
    engine::AudioSource* loop = w.manager->scanLoopSFX.source.Get();
    engine::AudioSource* stinger = w.manager->levelSuccessStinger.source.Get();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    ASSERT_EQ(w.manager->allLoopingAudioSources.size(), 1u);
    // 90 frames are 1.5 s: longer than the 1 s loop clip, yet shorter than the 3 s stinger, which
    // must still be sounding at the check below.
    w.Step(90);  // past the loop clip's length: it keeps going
    EXPECT_TRUE(loop->isPlaying());

    AudioManager::StopAllLoops();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(stinger->isPlaying());
    // The absence of a stop event shows that the stinger was not stopped and started again.
    EXPECT_TRUE(w.Events(AudioAction::Stop, "stinger").empty());
}

TEST(AudioManager, PausingALoopRemembersWhetherItPlayed) {
    struct Case {
        const char* name;
        bool playingBefore;
        bool stopBetween;  // StopLoop between pausing and resuming forgets the pause
        bool playingAfter;
    };
    const Case cases[] = {
        {"playing loop comes back", true, false, true},
        {"loop that was not playing stays off", false, false, false},
        {"a stopped loop stays off", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w;
        AudioClipInfo& loop = w.manager->scanLoopSFX;
        AudioManager::PlayLoop(&loop);
        // PlayLoop ran first in each case, so the loop has a source even where it is not playing
        // when paused.
        if (!c.playingBefore) AudioManager::StopLoop(&loop);
        w.Step();
        // The flag says whether the loop should run: false pauses it, true resumes it.
        AudioManager::PauseLoop(&loop, false);
        EXPECT_FALSE(loop.source->isPlaying());
        // The record itself remembers whether the loop was playing, and resuming depends on this
        // field.
        EXPECT_EQ(loop.loopPlayingOnPause, c.playingBefore);
        if (c.stopBetween) AudioManager::StopLoop(&loop);
        w.Step();
        // Counted just before resuming, so the check below shows that a loop comes back through
        // one new play event, and that no play is sent for one that stays off.
        const size_t playsBefore = w.Plays();
        AudioManager::PauseLoop(&loop, true);
        EXPECT_EQ(loop.source->isPlaying(), c.playingAfter);
        EXPECT_EQ(w.Plays(), playsBefore + (c.playingAfter ? 1 : 0));
    }
}

TEST(AudioManager, LoopsAreAdjustedPausedAndRestartedWithoutCooldown) {
    AudioWorld w;
    AudioClipInfo& loop = w.manager->scanLoopSFX;
    AudioManager::PlayLoop(&loop);
    AudioManager::PlayLoop(&loop);  // restarts at once
    EXPECT_EQ(w.Plays("scanLoop"), 2u);
    // Playing the loop again reuses its source and does not enter it in the list a second time.
    EXPECT_EQ(w.manager->allLoopingAudioSources.size(), 1u);

    // The arguments are volume, then pitch, and both reach the source while it is playing.
    AudioManager::AdjustLoop(&loop, 0.25f, 1.5f);
    EXPECT_FLOAT_EQ(loop.source->volume(), 0.25f);
    EXPECT_FLOAT_EQ(loop.source->pitch(), 1.5f);

    AudioManager::PauseAllLoops();
    EXPECT_FALSE(loop.source->isPlaying());
    EXPECT_EQ(w.Events(AudioAction::Pause, "scanLoop").size(), 1u);

    // Records that never played have no source: nothing to stop, adjust or pause.
    AudioManager::StopLoop(&w.manager->choirSFX);
    AudioManager::AdjustLoop(&w.manager->choirSFX, 1.0f, 1.0f);
    AudioManager::PauseLoop(&w.manager->choirSFX, true);
    EXPECT_FALSE(w.manager->choirSFX.source);
}

TEST(AudioManager, ListsPlayOneEntryAndShareTheCooldown) {
    AudioWorld w;
    // These records belong to the test and not to the manager, as list functions take a list from
    // any owner.
    std::vector<AudioClipInfo> list = {Sound("hit0"), Sound("hit1"), Sound("hit2")};
    struct Case {
        int combo;
        const char* clip;
        float pitch;
    };
    // Past the end the last entry rises by one increment a step; below the start, the first.
    const Case cases[] = {{0, "hit0", 1.0f}, {2, "hit2", 1.0f}, {4, "hit2", 1.2f}, {-3, "hit0", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        w.audio->Clear();
        // Combo 4 is two steps past the last index, 2, so it plays hit2 at 1 + 2 × 0.1 = 1.2.
        // Combo -3 plays hit0 at its plain pitch.
        AudioManager::PlayComboSFX(list, c.combo, 0.1f);
        // For combos 0, 2 and 4 this asks for another entry than the first call did, so silence
        // shows that the cooldown covers the list and not just the record that played.
        AudioManager::PlayComboSFX(list, c.combo == 0 ? 1 : 0, 0.1f);  // the whole list is cooling down
        const auto plays = w.Events(AudioAction::Play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, c.clip);
        EXPECT_FLOAT_EQ(plays[0].pitch, c.pitch);
        w.Step(7);
    }

    std::vector<std::string> picked;
    for (int i = 0; i < 30; ++i) {
        w.audio->Clear();
        AudioManager::PlayRandomSoundFromList(list);
        // In the same frame as the call before, so it must stay silent whichever entry it would
        // pick.
        AudioManager::PlayRandomSoundFromList(list);
        const auto plays = w.Events(AudioAction::Play);
        ASSERT_EQ(plays.size(), 1u);
        picked.push_back(plays[0].clip);
        w.Step(7);
    }
    // Over 30 picks each entry must turn up at least once, so neither end of the list is left out.
    for (const char* clip : {"hit0", "hit1", "hit2"})
        EXPECT_NE(std::find(picked.begin(), picked.end(), clip), picked.end()) << clip;
}

TEST(AudioManager, MissingSoundsLogTheirLineAndPlayNothing) {
    AudioWorld w;
    // A record without a clip is a different case from a null pointer, but both must give the same
    // warning.
    AudioClipInfo noClip;
    std::vector<AudioClipInfo> empty;
    struct Case {
        const char* line;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"single audio is null", [] { AudioManager::PlaySingleSound(nullptr, 0.0f); }},
        {"single audio is null", [&] { AudioManager::PlaySingleSound(&noClip, 0.0f); }},
        {"Audioclip is null", [] { AudioManager::PlayComboSFX(nullptr, 1, 0.1f); }},
        {"AudioList is empty", [&] { AudioManager::PlayComboSFX(empty, 1, 0.1f); }},
        {"AudioList is empty", [&] { AudioManager::PlayRandomSoundFromList(empty); }},
        {"looping audio is null", [&] { AudioManager::PlayLoop(&noClip); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::LogCapture log;
        c.call();
        // Exactly one line, so a call returns after its first warning instead of going on to a
        // second.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.HasWarning(c.line));
    }
    EXPECT_TRUE(w.audio->events().empty());
    // A failed call must not leave a source behind on the manager either.
    EXPECT_FALSE(noClip.source);
}

TEST(AudioManager, ASecondManagerDestroysItselfAndAMissingOneIsReported) {
    AudioWorld w;
    // Held through a Ref, which turns empty when the object is destroyed. A plain pointer could
    // not be tested afterwards.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Main 2");
    second->AddComponent<AudioManager>();
    // The destruction is looked for only after a step. The first manager must still be the
    // registered one.
    w.Step();
    EXPECT_EQ(AudioManager::inst.Get(), w.manager);
    EXPECT_FALSE(second);

    engine::Destroy(&w.manager->gameObject());
    w.Step();
    testing_support::LogCapture log;
    // A local record, because the manager and the records inside it are gone by now.
    AudioClipInfo boop = Sound("boop");
    AudioManager::PlaySingleSound(&boop, 0.0f);
    EXPECT_TRUE(log.HasWarning("AudioManager.inst is null"));
    EXPECT_TRUE(w.audio->events().empty());
}

namespace {
// A level object with a sound of its own, as a gun of the level has its firing sound.
class LevelSound : public engine::Component {
    ENGINE_COMPONENT(LevelSound)
  public:
    AudioClipInfo shot;
    AudioClipInfo hum;
};
}  // namespace

TEST(AudioManager, SourcesOfALevelGoWithTheLevel) {
    AudioWorld w;
    AudioManager::PlaySingleSound(&w.manager->boopSFX);
    // Counts on the manager's object, because that is where sources are created even when the
    // record belongs to another object.
    auto sources = [&] {
        std::vector<engine::AudioSource*> all;
        w.manager->gameObject().GetComponents<engine::AudioSource>(all);
        return all.size();
    };
    const size_t before = sources();
    for (int level = 0; level < 5; ++level) {
        engine::Scene* scene = w.rt.CreateScene("level", 2);
        // Created in the level's scene, so that unloading the scene destroys this object together
        // with its two records.
        auto* sound = engine::GameObject::Create("Gun", nullptr, scene)->AddComponent<LevelSound>();
        sound->shot = Sound("shot");
        sound->hum = Sound("hum");
        w.Step(10);
        AudioManager::PlaySingleSound(&sound->shot);
        AudioManager::PlayLoop(&sound->hum);
        // One source each for the shot and the hum, on top of those that were there before.
        EXPECT_EQ(sources(), before + 2);
        w.rt.UnloadScene(scene);
        w.Step();
        // Checked after each of the five levels, so that a single source left over per level would
        // show up.
        EXPECT_EQ(sources(), before) << "after level " << level;
        // One entry may remain from the level just unloaded, but the list must not grow with the
        // number of levels.
        EXPECT_LE(w.manager->allLoopingAudioSources.size(), 1u);
    }
    // The manager's own records keep theirs.
    ASSERT_TRUE(w.manager->boopSFX.source);
    AudioManager::PlaySingleSound(&w.manager->boopSFX);
    // The record still has its source, so playing it again adds none.
    EXPECT_EQ(sources(), before);
}
