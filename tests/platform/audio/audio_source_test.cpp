#include "platform/audio/audio_source.h"

#include <thread>

#include "platform/audio/audio_filters.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_stage.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_measures.h"

namespace platform {
namespace {

class AudioSourceTest : public EngineTest {
public:
    /// A source holding one second of 440 Hz at half of full scale.
    static AudioSource& NewSource() {
        AudioSource& source = Object::Create("Speaker").Add<AudioSource>();
        source.SetClip(AudioClip::FromSamples("tone", Tone(440, 0.5f), 1, kMixRate));
        return source;
    }

    std::vector<float> Hear(double seconds) {
        SoundStage::Instance().StartCapture();
        RunSeconds(seconds);
        return SoundStage::Instance().TakeCapture();
    }

    /// The level once changes have settled.
    float SettledPeak(int channel = 0) {
        Hear(0.05);
        return Peak(Hear(0.05), channel);
    }
};

TEST_F(AudioSourceTest, TimeFollowsTheRealClockAndPitchWithNobodyListening) {
    AudioSource& source = NewSource();
    Time::SetScale(0);
    source.SetPitch(2);
    source.SetPlaybackTime(0.2f);
    source.Play();
    RunFrames(15);
    EXPECT_NEAR(source.PlaybackTime(), 0.7f, 1e-4f);

    source.Pause();
    RunFrames(60);
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    RunFrames(8);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    RunFrames(45);
    EXPECT_NEAR(source.PlaybackTime(), 0.5f, 1e-4f);
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PitchAndTheClipsOwnRateSetTheFrequency) {
    AudioSource& source = NewSource();
    source.SetClip(AudioClip::FromSamples("slow", Tone(440, 0.5f), 1, kMixRate / 2));
    source.loop = true;
    source.SetPitch(3);
    source.Play();
    EXPECT_NEAR(ToneFrequency(Hear(1)), 660, 2);
}

TEST_F(AudioSourceTest, MasterVolumeAndPauseSpareThoseThatOptOut) {
    AudioSource& source = NewSource();
    source.loop = true;
    source.SetVolume(0.5f);
    AudioListener::SetVolume(0);
    source.Play();
    EXPECT_EQ(Peak(Hear(0.1)), 0);
    AudioListener::SetVolume(0.4f);
    EXPECT_NEAR(SettledPeak(), 0.1f, 0.002f);
    source.ignoreListenerVolume = true;
    EXPECT_NEAR(SettledPeak(), 0.25f, 0.002f);

    AudioListener::SetPaused(true);
    const float place = source.PlaybackTime();
    EXPECT_EQ(SettledPeak(), 0);
    EXPECT_EQ(source.PlaybackTime(), place);
    EXPECT_TRUE(source.IsPlaying());
    source.ignoreListenerPause = true;
    EXPECT_NEAR(SettledPeak(), 0.25f, 0.002f);
}

TEST_F(AudioSourceTest, LoopingSeekingPausingAndStoppingDoNotClick) {
    AudioSource& source = NewSource();
    source.loop = true;
    SoundStage::Instance().StartCapture();
    const std::function<void()> changes[] = {[&] { source.Play(); },           [&] { source.SetPlaybackTime(0.9306f); },
                                             [&] { source.SetVolume(0.1f); },  [&] { source.SetVolume(1); },
                                             [&] { source.Pause(); },          [&] { source.Resume(); },
                                             [&] { source.Owner().Destroy(); }};
    for (const auto& change : changes) {
        change();
        RunFrames(7);
    }
    const float toneStep = 0.5f * 2 * kPi * 440 / kMixRate;
    EXPECT_LT(LargestStep(SoundStage::Instance().TakeCapture()), 1.2f * toneStep);
    EXPECT_EQ(Peak(Hear(0.1)), 0);
}

TEST_F(AudioSourceTest, PlacedSoundFadesWithDistanceAndComesFromItsSide) {
    Object::Create("Ears").Add<AudioListener>().Owner().SetEulerAngles({0, 90, 0});
    AudioSource& source = NewSource();
    source.loop = true;
    source.spatialBlend = 1;
    source.minDistance = 10;
    source.Play();
    for (const auto& [ahead, peak] : {std::pair{5.0f, 0.5f}, {40, 0.125f}, {600, 0}}) {
        source.Owner().SetPosition({ahead, 0, 0});
        EXPECT_NEAR(SettledPeak(), peak, 0.002f) << ahead;
    }
    source.Owner().SetPosition({0, 0, -20});
    EXPECT_GT(SettledPeak(1), 2.5f * SettledPeak(0));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFiltersSurviveBadNumbers) {
    AudioSource& source = NewSource();
    source.PlayOneShot(source.Clip(), 0.5f);
    source.PlayOneShot(source.Clip(), 0.25f);
    EXPECT_NEAR(SettledPeak(), 0.375f, 0.002f);

    LowPassFilter& filter = source.Owner().Add<LowPassFilter>();
    filter.cutoffFrequency = filter.resonanceQ = std::nanf("");
    source.SetPitch(std::nanf(""));
    Hear(0.05);
    filter.cutoffFrequency = 440;
    EXPECT_NEAR(SettledPeak(), 0.375f * 0.707f, 0.005f);
    RunSeconds(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ProcessorWritesTheSamplesBeforeTheVolumeOnTheDevicesThread) {
    struct Level : SampleProcessor {
        void Process(std::span<float> samples, int) noexcept override { std::ranges::fill(samples, 0.5f); }
    };
    std::atomic<float> heard = 0;
    std::jthread device([&, mixer = ConnectSoundDevice()](const std::stop_token& stop) {
        for (std::array<float, 512> samples; !stop.stop_requested(); heard = samples.back()) mixer->Render(samples);
    });
    AudioSource& source = NewSource();
    source.loop = true;
    source.SetVolume(0.5f);
    source.SetProcessor(std::make_shared<Level>());
    source.Play();
    RunFrames();
    while (heard != 0.25f) std::this_thread::yield();

    Relaunch();  // The device outlives the run, and falls silent.
    while (heard != 0) std::this_thread::yield();
}

TEST_F(AudioSourceTest, DownloadedBytesDecodeAndBadOnesAreRefused) {
    const std::string file = Resources::LoadText("Audio/Music/menu", ".ogg").value();
    AudioSource& source = NewSource();
    source.SetClip(AudioClip::FromBytes("song", file));
    ASSERT_TRUE(source.Clip());
    EXPECT_EQ(source.Clip()->ChannelCount(), 2);
    source.Play();
    EXPECT_GT(Rms(Hear(0.5)), 0.01f);

    EXPECT_FALSE(AudioClip::FromBytes("empty", ""));
    EXPECT_FALSE(AudioClip::FromBytes("page", "<html>404 Not Found</html>"));
    EXPECT_FALSE(AudioClip::FromBytes("cut short", file.substr(0, 100)));
}

}  // namespace
}  // namespace platform
