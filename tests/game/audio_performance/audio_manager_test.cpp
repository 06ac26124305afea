/*
 * Drives the audio manager and measures what the sound stage really mixed: a test starts the
 * manager, changes volume, clip or pause, lets time run and looks at the peak of the capture.
 * Volumes kept in the settings have to be stored before Start, since the manager reads them as it
 * is made. Source 0 of the prefab carries the music and sources 1 to 4 the effects, so tests index
 * that list directly. The last two tests judge the game's own clips.
 */
#include "game/audio_performance/audio_manager.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_stage.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_measures.h"

namespace game {
namespace {

class AudioManagerTest : public EngineTest {
public:
    AudioManager& Start(std::vector<std::shared_ptr<AudioClip>> music = {}) {
        Object& object = Spawn(R"({"include": "Prefabs/Audio/AudioManager"})");
        sources = object.GetAll<AudioSource>();
        AudioManager::Instance()->music = std::move(music);
        SoundStage::Instance().StartCapture();
        return *AudioManager::Instance();
    }

    static std::shared_ptr<AudioClip> NewTone(float seconds = 1) {
        return AudioClip::FromSamples("tone", Tone(440, 0.5f, seconds), 1, kMixRate);
    }

    // The first TakeCapture throws away what has gathered so far, so the peak covers just the
    // seconds run here. Capturing has to be on already, which Start sees to.
    float PeakOver(double seconds) {
        SoundStage::Instance().TakeCapture();
        RunSeconds(seconds);
        return Peak(SoundStage::Instance().TakeCapture());
    }

    std::vector<Ref<AudioSource>> sources;
};

TEST_F(AudioManagerTest, EffectsTakeTurnsAtTheSquareOfTheVolumeAndAreDroppedAtZero) {
    AudioManager& manager = Start();
    manager.SetSoundVolume(0.5f);
    manager.Play(NewTone(0.1f));
    // The gain is the square of the volume: 0.5 squared is 0.25, so a tone of amplitude 0.5 peaks
    // at 0.125.
    EXPECT_NEAR(PeakOver(0.2), 0.5f * 0.25f, 0.002f);

    manager.Play(Sound::Default);
    manager.Play("Settings/Layers");
    manager.SetSoundVolume(-1);
    manager.Play(Sound::Bong);
    manager.SetSoundVolume(1.5f);
    EXPECT_EQ(manager.SoundVolume(), 1);
    // The turn passes from source 4 back to 1 and skips 0, where an effect would replace the
    // music.
    for (int expected : {2, 3, 4, 1, 2}) {
        const auto clip = NewTone();
        manager.Play(clip);
        EXPECT_EQ(sources[expected]->Clip(), clip);
    }
}

TEST_F(AudioManagerTest, WithOnlyAMusicSourceEffectsAreDropped) {
    Object& object = Spawn(R"({"components": {"AudioSource": {}, "AudioManager": {}}})");
    AudioManager::Instance()->Play(Sound::Bong);
    EXPECT_FALSE(object.Get<AudioSource>()->IsPlaying());
}

TEST_F(AudioManagerTest, StoredVolumesHoldFromTheFirstSample) {
    StoredSettings::SetFloat("Sound", 0);
    StoredSettings::SetFloat("Music", 0.2f);
    AudioListener::SetVolume(0.7f);
    AudioManager& manager = Start({NewTone()});
    // Made, it reads the effects volume but leaves the listener's until it first resumes, as the session does.
    EXPECT_EQ(manager.SoundVolume(), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.7f);
    // Silent already, a pause needs no fade and leaves the listener's volume to the resume.
    manager.SetPause(true);
    EXPECT_TRUE(manager.Pause());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.7f);
    manager.SetPause(false);
    EXPECT_EQ(AudioListener::Volume(), 0);
    AudioSource& car = Object::Create("Car").Add<AudioSource>();
    car.PlayOneShot(NewTone(2));
    // The car's tone meets a listener at volume 0 and the music has not begun, so 0.45 seconds
    // stay silent. The next 0.3 seconds take in the start at half a second, and their peak of 0.1
    // is the music alone: it is not scaled by the listener, and its volume counts as it is, 0.5 ×
    // 0.2, not squared.
    EXPECT_EQ(PeakOver(0.45), 0);
    EXPECT_NEAR(PeakOver(0.3), 0.5f * 0.2f, 0.002f);
}

TEST_F(AudioManagerTest, MusicFollowsItsVolumeAndSkipsTracksThatFail) {
    StoredSettings::SetFloat("Music", 0);
    const std::vector tracks{NewTone(0.2f), std::make_shared<AudioClip>(), NewTone(0.2f)};
    AudioManager& manager = Start(tracks);
    EXPECT_EQ(PeakOver(1), 0);

    manager.ChangeVolume(PrefNames::Music, 0.6f);
    for (int track : {0, 2, 0}) EXPECT_TRUE(RunUntil([&] { return sources[0]->Clip() == tracks[track]; }));
    manager.ChangeVolume(PrefNames::Music, 0);
    // Muting the music also unloads its track, and does so before another frame runs.
    EXPECT_FALSE(tracks[0]->IsLoaded());
    RunSeconds(1);
    EXPECT_FALSE(sources[0]->IsPlaying());

    manager.music = {tracks[1]};
    manager.SetMusicVolume(1);
    EXPECT_EQ(PeakOver(0.5), 0);
}

// Half a second after the start the music begins with a new pick, also when a volume control has started a track.
TEST_F(AudioManagerTest, TheMusicBeginsAfterHalfASecondEvenWhenAlreadyPlaying) {
    StoredSettings::SetFloat("Music", 0);
    const std::shared_ptr<AudioClip> track = NewTone(5);
    AudioManager& manager = Start({track});
    RunFrames();
    manager.ChangeVolume(PrefNames::Music, 0.6f);
    ASSERT_TRUE(sources[0]->IsPlaying());
    RunSeconds(0.4);
    const float before = sources[0]->PlaybackTime();
    ASSERT_GT(before, 0.3f);
    // By now a track that simply ran on would stand near 0.6 seconds, so a time below the earlier
    // one shows a restart. The clip lasts 5 seconds and cannot have looped by itself.
    RunSeconds(0.2);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_LT(sources[0]->PlaybackTime(), before);
}

TEST_F(AudioManagerTest, PauseFadesOnRealTimeAndOnlySomeEffectsPlayThroughIt) {
    AudioManager& manager = Start();
    manager.Play(NewTone(5), false);
    // With game time stopped, a fade that ran on scaled time would never move.
    Time::SetScale(0);
    manager.SetPause(true);
    RunSeconds(0.1);
    EXPECT_THAT(AudioListener::Volume(), testing::AllOf(testing::Gt(0.3f), testing::Lt(0.7f)));
    manager.SetPause(false);
    RunSeconds(1);
    EXPECT_NEAR(PeakOver(0.1), 0.5f, 0.002f);

    manager.SetPause(true);
    RunSeconds(0.4);
    manager.SetPause(true);
    // Pause() tells whether the pause is complete, not whether one was asked for, so it is still
    // false during the fade.
    EXPECT_FALSE(manager.Pause());
    RunSeconds(0.2);
    EXPECT_TRUE(manager.Pause());
    EXPECT_EQ(PeakOver(0.1), 0);
    manager.Play(NewTone(), true);
    EXPECT_NEAR(PeakOver(0.1), 0.5f, 0.002f);

    manager.SetPause(false);
    manager.SetPause(true);
    manager.PauseImmediate();
    EXPECT_TRUE(AudioListener::IsPaused());
    manager.SetPause(false);
    manager.SetSoundVolume(0);
    manager.SetPause(true);
    EXPECT_TRUE(manager.Pause());
}

TEST_F(AudioManagerTest, ItMovesToTheGuiCameraOnceThatHasLoaded) {
    AudioManager& manager = Start();
    Spawn(R"({"position": [0, 500, 0], "components": {"Camera": {}, "RegisterGUICamera": {}, "DragObserver": {}}})");
    EXPECT_EQ(manager.Owner().Position().y, 500);
}

TEST_F(AudioManagerTest, EveryListedEffectIsHeardAndEndsInSilence) {
    AudioManager& manager = Start();
    for (Sound sound : EnumValues<Sound>()) {
        if (sound == Sound::Default) continue;
        manager.Play(sound);
        // Start was given no music here, as a looping track would keep a source busy and this wait
        // from ending.
        RunUntil([&] { return std::ranges::none_of(sources, &AudioSource::IsPlaying); });
        RunFrames();
        const std::vector<float> heard = SoundStage::Instance().TakeCapture();
        EXPECT_GT(Peak(heard), 0.1f) << EnumName(sound);
        EXPECT_LT(Peak(std::span(heard).last(2000)), 0.01f) << EnumName(sound);
    }
}

TEST_F(AudioManagerTest, TheMusicLoopsWithoutAClickOrAGap) {
    const std::vector<std::string> tracks = Resources::List("Audio/Music");
    ASSERT_FALSE(tracks.empty());
    for (const std::string& track : tracks) {
        const std::vector<float> samples = Resources::Require<AudioClip>("Audio/Music/" + track)->ReadSamples();
        // Samples are interleaved, so one frame of kMixChannels back from the end lies the last
        // sample of the first channel. A jump from there to the first sample would click at each
        // loop.
        EXPECT_LT(std::abs(samples[0] - samples[samples.size() - kMixChannels]), 0.02f) << track;
        EXPECT_GT(Rms(std::span(samples).last(2000)), 0.003f) << track;
    }
}

}  // namespace
}  // namespace game
