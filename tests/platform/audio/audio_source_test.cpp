/*
 * Listens to what sources really put out, through captures of the mix or a thread that stands in
 * for the sound device. Most tests set up a tone of known level, change one thing, let the sound
 * settle and compare peak, frequency or playback time with a worked value. Long clips are covered
 * as well: they decode while playing, and must sound like whole ones, keep up with the device and
 * stay small in memory. Helpers build the tone source, capture a stretch and write WAV bytes.
 */
#include "platform/audio/audio_source.h"

#include <cstring>
#include <thread>

#include <malloc.h>

#include "platform/audio/audio_filters.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_stage.h"
#include "platform/core/files.h"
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
        // This first stretch is thrown away: volume changes glide rather than jump, and would
        // otherwise lift the measured peak.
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
    // Game time is stopped, yet 15 frames move the sound by 0.25 * 2 = 0.5 seconds, from 0.2 to
    // 0.7.
    EXPECT_NEAR(source.PlaybackTime(), 0.7f, 1e-4f);

    source.Pause();
    RunFrames(60);
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    // The remaining 0.3 seconds last 0.15 at pitch 2, or 9 frames, so the source still plays after
    // 8 and has ended after 10. The pause used up none of it.
    RunFrames(8);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    RunFrames(45);
    // Play starts over from 0, and 0.75 seconds at pitch 2 cover 1.5 of the clip: one loop and a
    // half.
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
    // Samples made for the mix rate but labelled with half of it sound an octave lower, at 220 Hz;
    // pitch 3 makes that 660.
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
    // The levels multiply: 0.5 of the tone, 0.5 of the source and 0.4 of the listener make 0.1.
    // Without the listener's share it is 0.25.
    EXPECT_NEAR(SettledPeak(), 0.1f, 0.002f);
    source.ignoreListenerVolume = true;
    EXPECT_NEAR(SettledPeak(), 0.25f, 0.002f);

    AudioListener::SetPaused(true);
    const float place = source.PlaybackTime();
    EXPECT_EQ(SettledPeak(), 0);
    EXPECT_EQ(source.PlaybackTime(), place);
    // A listener pause freezes the sound but is not the source's own pause, so the source still
    // counts as playing.
    EXPECT_TRUE(source.IsPlaying());
    source.ignoreListenerPause = true;
    EXPECT_NEAR(SettledPeak(), 0.25f, 0.002f);
}

TEST_F(AudioSourceTest, LoopingSeekingPausingAndStoppingDoNotClick) {
    AudioSource& source = NewSource();
    source.loop = true;
    // One capture runs through all the changes, so the joins between them are measured too.
    SoundStage::Instance().StartCapture();
    // The seek to 0.9306 leaves under 0.07 seconds to the end, and seven frames last about 0.117,
    // so the loop's wrap falls within that step.
    const std::function<void()> changes[] = {[&] { source.Play(); },           [&] { source.SetPlaybackTime(0.9306f); },
                                             [&] { source.SetVolume(0.1f); },  [&] { source.SetVolume(1); },
                                             [&] { source.Pause(); },          [&] { source.Resume(); },
                                             [&] { source.Owner().Destroy(); }};
    for (const auto& change : changes) {
        change();
        RunFrames(7);
    }
    // The steepest step between neighbouring samples of the tone itself at full volume. A jump in
    // the wave would exceed it, while the margin of a fifth allows for volume ramps.
    const float toneStep = 0.5f * 2 * kPi * 440 / kMixRate;
    EXPECT_LT(LargestStep(SoundStage::Instance().TakeCapture()), 1.2f * toneStep);
    EXPECT_EQ(Peak(Hear(0.1)), 0);
}

TEST_F(AudioSourceTest, PlacedSoundFadesWithDistanceAndComesFromItsSide) {
    // Turned by 90 degrees, the listener faces along +x, so the distances below lie straight
    // ahead.
    Object::Create("Ears").Add<AudioListener>().Owner().SetEulerAngles({0, 90, 0});
    AudioSource& source = NewSource();
    source.loop = true;
    source.spatialBlend = 1;
    source.minDistance = 10;
    source.Play();
    // Full level holds within minDistance, then falls as 10 / distance: at 40 it is 0.5 * 10 / 40
    // = 0.125. At 600 that rule would still leave about 0.008, more than the tolerance, so far
    // sounds have to be cut to silence.
    for (const auto& [ahead, peak] : {std::pair{5.0f, 0.5f}, {40, 0.125f}, {600, 0}}) {
        source.Owner().SetPosition({ahead, 0, 0});
        EXPECT_NEAR(SettledPeak(), peak, 0.002f) << ahead;
    }
    source.Owner().SetPosition({0, 0, -20});
    // With the listener facing +x, -z is on its right, which is channel 1.
    EXPECT_GT(SettledPeak(1), 2.5f * SettledPeak(0));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFiltersSurviveBadNumbers) {
    AudioSource& source = NewSource();
    source.PlayOneShot(source.Clip(), 0.5f);
    source.PlayOneShot(source.Clip(), 0.25f);
    // Both shots start together and in phase, so their peaks add: 0.5 * 0.5 + 0.5 * 0.25 = 0.375.
    EXPECT_NEAR(SettledPeak(), 0.375f, 0.002f);

    LowPassFilter& filter = source.Owner().Add<LowPassFilter>();
    filter.cutoffFrequency = filter.resonanceQ = std::nanf("");
    source.SetPitch(std::nanf(""));
    Hear(0.05);
    // Only the cutoff gets a real number again; resonance and pitch stay NaN and must act like
    // their plain values. At its cutoff the filter passes 0.707, which also shows that the earlier
    // NaN has not stuck in its memory.
    filter.cutoffFrequency = 440;
    EXPECT_NEAR(SettledPeak(), 0.375f * 0.707f, 0.005f);
    RunSeconds(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ProcessorWritesTheSamplesBeforeTheVolumeOnTheDevicesThread) {
    struct Level : SampleProcessor {
        void Process(std::span<float> samples, int) noexcept override { std::ranges::fill(samples, 0.5f); }
    };
    // Declared before the thread that writes it, so it outlives that thread, which is joined on
    // leaving the test.
    std::atomic<float> heard = 0;
    // The capture connects the device on the test's own thread, before the new one starts. The
    // thread then renders without pause and publishes the last sample of each block.
    std::jthread device([&, mixer = ConnectSoundDevice()](const std::stop_token& stop) {
        for (std::array<float, 512> samples; !stop.stop_requested(); heard = samples.back()) mixer->Render(samples);
    });
    AudioSource& source = NewSource();
    source.loop = true;
    // The processor writes 0.5 and the volume halves it after that, so the device hears exactly
    // 0.25. Both numbers are exact in binary, which allows a plain comparison.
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
    // Refusal is a null clip. The first 100 bytes of a real song begin like a sound file, so a
    // look at the opening bytes alone would not do.
    EXPECT_FALSE(AudioClip::FromBytes("cut short", file.substr(0, 100)));
}

/// A mono 16-bit WAV file of the samples.
std::string WavFile(std::span<const int16_t> samples, int sampleRate) {
    // Gives the low bytes of a number in memory order, which on a little-endian machine is the
    // order WAV wants: word(16, 2) is 16 followed by 0.
    const auto word = [](uint32_t value, int bytes) {
        return std::string(reinterpret_cast<const char*>(&value), bytes);
    };
    const auto size = static_cast<uint32_t>(samples.size() * 2);
    // The size after "RIFF" counts everything behind that field, 36 bytes of header and the data.
    // The byte rate is sampleRate * 2 because a mono 16-bit frame takes two bytes.
    std::string file = "RIFF" + word(36 + size, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
                       word(sampleRate, 4) + word(sampleRate * 2, 4) + word(2, 2) + word(16, 2) + "data" +
                       word(size, 4);
    file.append(reinterpret_cast<const char*>(samples.data()), size);
    return file;
}

TEST_F(AudioSourceTest, ALongClipPlaysAsItDecodesAndSoundsAsIfDecodedWhole) {
    // Twelve seconds of a tone that swells, so that a wrong place in it shows.
    std::vector<int16_t> recorded(12 * kMixRate);
    for (size_t i = 0; i < recorded.size(); ++i) {
        const double seconds = static_cast<double>(i) / kMixRate;
        // The peak grows from about 923 at the start to 12000 at the end, well within 16 bits.
        recorded[i] = static_cast<int16_t>(std::lround(12000 * std::sin(2 * kPi * 440 * seconds) * (1 + seconds) / 13));
    }
    std::vector<float> samples(recorded.size());
    // The same samples as floats at 1/32768 a step. They have to match what the decoder makes of
    // the file, or the two clips would not cancel.
    std::ranges::transform(recorded, samples.begin(), [](int16_t sample) { return sample / 32768.0f; });
    const auto streamed = AudioClip::FromBytes("long", WavFile(recorded, kMixRate));
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->IsStreamed());
    const auto whole = AudioClip::FromSamples("long", samples, 1, kMixRate);
    ASSERT_FALSE(whole->IsStreamed());

    // The two play at once, one of them upside down, through seeks, a loop round the end, a higher pitch and
    // backwards: what they sum to is how far they differ.
    struct UpsideDown : SampleProcessor {
        void Process(std::span<float> samples, int) noexcept override {
            for (float& sample : samples) sample = -sample;
        }
    };
    AudioSource& first = NewSource();
    AudioSource& second = NewSource();
    first.SetClip(whole);
    second.SetClip(streamed);
    second.SetProcessor(std::make_shared<UpsideDown>());
    const auto both = [&](const std::function<void(AudioSource&)>& change) {
        change(first);
        change(second);
    };
    both([](AudioSource& source) {
        source.loop = true;
        // Half a second before the end, so the 0.8 seconds heard next run across the loop.
        source.SetPlaybackTime(11.5f);
        source.Play();
    });
    std::vector<float> heard = Hear(0.8);
    // The changes build on each other: pitch is still -1 when the third seeks to 0.05, so playback
    // runs backwards through the start and on from the end.
    const std::function<void(AudioSource&)> changes[] = {
        [](AudioSource& source) { source.SetPitch(2.5f); }, [](AudioSource& source) { source.SetPitch(-1); },
        [](AudioSource& source) { source.SetPlaybackTime(0.05f); },
        [](AudioSource& source) { source.SetPitch(1), source.SetPlaybackTime(6); }};
    for (const auto& change : changes) {
        both(change);
        std::ranges::copy(Hear(0.3), std::back_inserter(heard));
    }
    EXPECT_LT(Peak(heard), 1e-6f);
    second.SetVolume(0);  // And neither is silent.
    // With the streamed clip muted the whole one is heard alone. As their sum was silent before,
    // the streamed one must have been sounding too.
    EXPECT_GT(Rms(Hear(0.3)), 0.05f);
}

TEST_F(AudioSourceTest, ALongClipIsDecodedAheadOfTheDevicesThread) {
    // 8192 / 32768 is exactly 0.25, so the device thread can tell a decoded sample from silence by
    // plain comparison.
    const std::vector<int16_t> level(12 * kMixRate, 8192);
    std::atomic<float> heard = 0;
    std::jthread device([&, mixer = ConnectSoundDevice()](const std::stop_token& stop) {
        for (std::array<float, 512> samples; !stop.stop_requested(); heard = samples.back()) mixer->Render(samples);
    });
    AudioSource& source = NewSource();
    source.SetClip(AudioClip::FromBytes("long", WavFile(level, kMixRate)));
    ASSERT_TRUE(source.Clip()->IsStreamed());
    source.loop = true;
    // The start, a place just before the loop's end, and a jump back to the middle.
    for (const float seconds : {0.0f, 11.9f, 5.0f}) {
        source.SetPlaybackTime(seconds);
        source.Play();
        while (heard != 0.25f) {
            RunFrames();
            std::this_thread::yield();
        }
        source.Stop();
        // Silence must arrive before the next place is tried, or a 0.25 left from this one would
        // pass for it.
        while (heard != 0) {
            RunFrames();
            std::this_thread::yield();
        }
    }
}

TEST_F(AudioSourceTest, ALongSongCostsASmallBufferHoweverLongItIs) {
    // Half an hour of silence in 180 KB of Ogg, and eight minutes in 80 KB of FLAC.
    for (const char* name : {"silent_half_hour.ogg", "silent_eight_minutes.flac"}) {
        const std::optional<std::string> file = ReadFile(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/sound" / name);
        ASSERT_TRUE(file) << name;
        // Bytes the allocator has handed out, from its heaps and from separately mapped blocks.
        // The file is read before the first measurement, so its own bytes are not counted.
        const auto held = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
        const size_t before = held();
        AudioSource& source = NewSource();
        source.SetClip(AudioClip::FromBytes(name, *file));
        ASSERT_TRUE(source.Clip()) << name;
        // Decoded whole, 400 seconds of mono floats at 44.1 kHz would take about 70 MB, so the 8
        // MiB limit below can only hold if most of the song stays encoded.
        EXPECT_GT(source.Clip()->Length(), 400) << name;
        source.SetPlaybackTime(source.Clip()->Length() / 2);
        source.Play();
        EXPECT_EQ(Peak(Hear(1)), 0) << name;
        // Under the address checker the allocator counts nothing, and the check holds trivially.
        EXPECT_LT(held() - before, 8u << 20) << name;
        EXPECT_TRUE(source.IsPlaying()) << name;
        source.Owner().Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace platform
