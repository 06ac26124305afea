/*
 * Drives the mixer without an engine: voices are added, Publish hands the list over, and Render
 * fills a block that the tests measure. The first tests check the sound itself, through the
 * low-pass filter, the distortion and the limiter. The last one publishes from the test's thread
 * while another renders, and checks that lists arrive whole and that their parts are freed on the
 * publishing side.
 */
#include "platform/audio/mixer.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/sample_buffer.h"
#include "tests/support/sound_measures.h"

namespace platform {
namespace {

std::shared_ptr<Voice> ToneVoice(float hertz, float amplitude) {
    return std::make_shared<Voice>(std::make_shared<SampleBuffer>(Tone(hertz, amplitude), 1, kMixRate), 0);
}

/// The second half of a fifth of a second, when filters and the limiter have settled.
std::vector<float> Settled(Mixer& mixer) {
    std::vector<float> samples(kMixRate / 10 * kMixChannels);
    mixer.Publish();
    // Both renders fill the same buffer, so the second overwrites the unsettled start.
    mixer.Render(samples);
    mixer.Render(samples);
    return samples;
}

TEST(MixerTest, LowPassKeepsLowsCutsHighsAndRingsAtTheCutoff) {
    // Two octaves above the cutoff, 4000 Hz comes through at about 1/16, or 0.06. At the cutoff
    // the gain is 0.707 times the resonance, so 4 gives 2.83.
    const struct {
        float hertz, resonance, gain;
    } cases[] = {{100, 1, 1}, {1000, 1, 0.707f}, {4000, 1, 0.06f}, {1000, 4, 2.83f}};
    for (const auto& [hertz, resonance, gain] : cases) {
        Mixer mixer;
        // The quiet tone leaves room for the ringing: 0.2 * 2.83 is about 0.57, still below full
        // scale.
        mixer.Add(ToneVoice(hertz, 0.2f), {.cutoff = 1000, .resonance = resonance});
        EXPECT_NEAR(Peak(Settled(mixer)) / 0.2f, gain, 0.02f) << hertz << " Hz, resonance " << resonance;
    }
}

TEST(MixerTest, DistortionFlattensTheWave) {
    Mixer mixer;
    mixer.Add(ToneVoice(200, 1), {.gains = {0.5f, 0.5f}, .distortion = 0.9f});
    const std::vector<float> samples = Settled(mixer);
    EXPECT_NEAR(Peak(samples), 0.5f, 0.01f);
    EXPECT_GT(Rms(samples) / Peak(samples), 0.9f);  // A sine has 0.71.
}

TEST(MixerTest, LimiterTurnsALoudMixDownWithoutSquaringIt) {
    Mixer mixer;
    // Six tones in phase add up to 5.4, far over full scale.
    for (int i = 0; i < 6; ++i) mixer.Add(ToneVoice(440, 0.9f), {});
    std::vector<float> onset(2000);
    mixer.Publish();
    mixer.Render(onset);
    // The very first block has to stay below 1 as well: the limiter may not need time to notice
    // the loud start.
    EXPECT_LT(Peak(onset), 1);

    std::vector<float> later(8820);
    mixer.Render(later);
    EXPECT_LT(Peak(later), 1);
    EXPECT_GT(Peak(later), 0.75f);
    // A sine's ratio is 0.71 and a clipped wave's comes nearer to 1, so this shows the level was
    // turned down and the tops were not cut off.
    EXPECT_LT(Rms(later) / Peak(later), 0.75f);
}

/// Notes the threads on which it is called and destroyed.
struct ThreadWitness : SampleProcessor {
    struct Record {
        // Taken where the record is created, so the record must be made on the thread that is to
        // count as the main one.
        std::thread::id mainThread = std::this_thread::get_id();
        std::atomic<int> callsOffMain = 0, destroyedOnMain = 0;
    };

    explicit ThreadWitness(Record& record) : record(record) {}
    ~ThreadWitness() override { record.destroyedOnMain += std::this_thread::get_id() == record.mainThread; }
    void Process(std::span<float>, int) noexcept override {
        record.callsOffMain += std::this_thread::get_id() != record.mainThread;
    }

    Record& record;
};

TEST(MixerTest, AudioThreadSeesWholeListsAndFreesNothing) {
    const auto level = std::make_shared<SampleBuffer>(std::vector(64, 0.25f), 1, kMixRate);
    ThreadWitness::Record record;
    std::atomic<int> tornSamples = 0;
    int made = 0;
    {
        Mixer mixer;
        std::jthread device([&](const std::stop_token& stop) {
            for (std::array<float, 300> samples; !stop.stop_requested();) {
                mixer.Render(samples);
                tornSamples += std::ranges::count_if(samples, [](float sample) { return sample != 0; });
            }
        });
        // Each list is two voices that cancel, so half a list, or halves of two, would be heard.
        for (; made < 5000 || record.callsOffMain < 200; ++made) {
            const float gain = 1.0f / (1 << made % 8);
            mixer.Add(std::make_shared<Voice>(level, 0), {.gains = {gain, gain}, .loop = true});
            // The witness rides on one voice of each pair and leaves the samples alone, so it does
            // not disturb the cancelling.
            mixer.Add(std::make_shared<Voice>(level, 0),
                      {.gains = {-gain, -gain}, .loop = true, .processor = std::make_shared<ThreadWitness>(record)});
            mixer.Publish();
        }
    }
    EXPECT_EQ(tornSamples, 0);
    // On leaving the block the thread is joined first and the mixer destroyed after it, so the
    // counts are final here. Each list had one witness, and all of them must have ended on the
    // main thread.
    EXPECT_EQ(record.destroyedOnMain, made);
}

}  // namespace
}  // namespace platform
