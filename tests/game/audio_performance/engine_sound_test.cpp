/*
 * Tests three ways of making an engine sound, layered loops, rpm bands and a granular stream,
 * mostly on a parked car that is then driven. A test finds the source to watch by its clip, drives
 * or sets the rpm by hand, and reads volume and pitch back from the source. The stream is also
 * tested alone, on a recording whose samples count its frames. There Seek sets the place by rpm
 * and Process moves it on while filling a buffer, and the two may run on different threads.
 */
#include <thread>

#include "game/audio_performance/engine_sound/awesome_sound_controller.h"
#include "game/audio_performance/engine_sound/better_awesome_sound_controller.h"
#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/audio_performance/performance/device_performance.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/audio/audio_filters.h"
#include "platform/audio/sound_stage.h"
#include "tests/game/vehicles/driving_test.h"
#include "tests/support/sound_measures.h"

namespace game {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;

// The garage's cars carry one engine sound each: a van the layered loops, a sports car the rpm bands, a hatchback
// the grains.
constexpr int kVan = 3, kSportsCar = 5, kHatchback = 0;

class EngineSoundTest : public DrivingTest {
public:
    template <class Sound>
    Sound& SoundOf(int slot) {
        Park(slot);
        return *car->Owner().Get<Sound>();
    }

    /// The source that plays a clip of the car's own sound.
    static Ref<AudioSource> Playing(const std::vector<Ref<AudioSource>>& sources,
                                    const std::shared_ptr<AudioClip>& clip) {
        // Clips are matched by identity, not by content, and the first source that holds the clip
        // wins; empty references are passed over.
        for (const Ref<AudioSource>& source : sources) {
            if (source && source->Clip() == clip) return source;
        }
        return nullptr;
    }

    /// Drives into a wall ahead at `kmh`, and lets the car come off it again.
    void Crash(float kmh) {
        Spawn(R"({"position": [0, 1, 40], "components": {"BoxCollider": {"size": [40, 2, 1]}}})");
        AccelerateTo(kmh);
        Drive({.throttle = 1}, 5, [&] { return Kmh() < kmh / 2; });
        Drive({.brake = 1}, 1);
    }
};

TEST_F(EngineSoundTest, LayersCrossfadeByRpmAndThrottle) {
    SoundController& sound = SoundOf<SoundController>(kVan);
    ASSERT_EQ(sound.numSounds, 3);
    // In this mode the controller takes rpm and throttle from the debug fields, so the mix can be
    // checked at exact points without driving.
    sound.debug_RPM_TEST = true;
    sound.debug_throttle = 1;
    sound.distoration_factor = 1;
    const auto volumes = [&] {
        std::vector<float> heard;
        for (const auto& clip : {sound.engineLowThrottle, sound.engineMediumThrottle, sound.engineHighThrottle})
            heard.push_back(Playing(sound.Sources(), clip)->Volume());
        return heard;
    };
    // The volumes take a tenth of the distortion, which grows with rpm, off the mix.
    const std::pair<float, std::vector<float>> cases[] = {
        {0.5f, {0.5f, 0.5f, 0}}, {0.75f, {0, 0.5f, 0.5f}}, {0.9f, {0, 0, 0.91f}}};
    // At 0.9 the distortion is 1 × 0.9, a tenth of that is 0.09, and the high layer is left with 1
    // − 0.09 = 0.91.
    for (const auto& [rpm, expected] : cases) {
        sound.debug_rpm_normalized = rpm;
        RunFrames(2);
        EXPECT_THAT(volumes(), testing::Pointwise(FloatNear(0.01f), expected))
            << "at " << rpm << ": " << testing::PrintToString(volumes());
    }

    // The filters take the values as they come; the mixer keeps them in range.
    sound.filter_resonanceQ = 0;
    // The rpm is still 0.9 from the last case, so a factor of 2 gives 2 × 0.9 = 1.8, which has to
    // reach the filter without being cut to 1.
    sound.distoration_factor = 2;
    RunFrames(2);
    const Object& low = Playing(sound.Sources(), sound.engineLowThrottle)->Owner();
    EXPECT_EQ(low.Get<LowPassFilter>()->resonanceQ, 0);
    EXPECT_NEAR(low.Get<DistortionFilter>()->distortionLevel, 1.8f, 1e-5f);
}

TEST_F(EngineSoundTest, PitchFollowsRpmAndAShiftClicksAndWobbles) {
    SoundController& sound = SoundOf<SoundController>(kVan);
    const Ref<AudioSource> low = Playing(sound.Sources(), sound.engineLowThrottle);
    const float idle = low->Pitch();
    const Ref<AudioSource> click = Playing(sound.Sources(), sound.shiftTrigger);
    bool clicked = false, wobbled = false;
    // Click and wobble last only moments, so they are gathered over all steps of the drive;
    // returning false keeps it going for the full 8 seconds.
    Drive({.throttle = 1}, 8, [&] {
        clicked |= click->IsPlaying();
        wobbled |= sound.clutchSpringStrength != 0;
        return false;
    });
    EXPECT_GT(low->Pitch(), idle + 0.2f);
    EXPECT_TRUE(clicked && wobbled);
    EXPECT_FALSE(car->GetDrivetrain()->shiftTriggered);
}

TEST_F(EngineSoundTest, SkidSourcesComeAndGoWithTheFastClass) {
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    SoundController& sound = SoundOf<SoundController>(kVan);
    const size_t withSkids = sound.Sources().size();
    ASSERT_EQ(sound.SkidSources().size(), 4u);

    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Medium);
    EXPECT_TRUE(sound.SkidSources().empty());
    // Skid sources are listed in Sources() as well, so leaving the fast class has to take 4 out of
    // that list too.
    EXPECT_EQ(sound.Sources().size(), withSkids - 4);
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_THAT(sound.SkidSources(), Each(testing::Truly([](const Ref<AudioSource>& each) { return bool(each); })));
    Drive({.throttle = 1, .steer = 1, .handbrake = 1}, 3);
}

TEST_F(EngineSoundTest, ACrashIsHeardTheScrapeEndsWithTheContactAndFinishSilencesAll) {
    AwesomeSoundController& sound = SoundOf<AwesomeSoundController>(kSportsCar);
    const Ref<AudioSource> crash = Playing(sound.Sources(), sound.crashLowSpeedSounds.front());
    const Ref<AudioSource> scrape = Playing(sound.Sources(), sound.crashScrapeSound);
    bool crashed = false;
    Spawn(R"({"position": [0, 1, 40], "components": {"BoxCollider": {"size": [40, 2, 1]}}})");
    Drive({.throttle = 1}, 12, [&] { return (crashed |= crash->IsPlaying()); });
    EXPECT_TRUE(crashed);
    // Braking and then coasting gives the car time to come off the wall and rest, after which the
    // scrape has to be at exactly 0, not merely quiet.
    Drive({.brake = 1}, 2);
    Drive({}, 2);
    EXPECT_EQ(scrape->Volume(), 0);

    sound.Finish();
    RunFrames(2);
    EXPECT_TRUE(std::ranges::none_of(sound.Sources(), [](const auto& source) { return source->IsPlaying(); }));
}

TEST_F(EngineSoundTest, BandsWeighRpmOnASmoothStep) {
    Object& object = Spawn(R"({"components": {"AwesomeSoundController": {"createDefault": true,
        "engineSounds": [{}, {}, {}, {}, {"startFadeRPM": 2000, "startRPM": 2000, "endRPM": 2500, "endFadeRPM": 2500}]}}})");
    AwesomeSoundController& sound = *object.Get<AwesomeSoundController>();
    RunFrames(1);
    // UpdateSound returns the band's weight besides setting the volumes of its two sources.
    // Halfway up a fade, as at 1500 between 1000 and 2000, a smooth step gives 3 × 0.25 − 2 ×
    // 0.125 = 0.5, so the two neighbours share the sound evenly.
    const auto weights = [&](float rpm) {
        std::vector<float> each;
        for (const AwesomeSound& band : sound.engineSounds) {
            each.push_back(sound.UpdateSound(rpm, 1, band.on_load_source, band.off_load_source, band.startRPM,
                                             band.endRPM, band.startFadeRPM, band.endFadeRPM, 1, 1, 1));
        }
        return each;
    };
    // The last band has fades of no width: full weight on its edges, and never a volume that is not a number.
    EXPECT_THAT(weights(1500), ElementsAre(0.5f, 0.5f, 0, 0, 0));
    EXPECT_THAT(weights(1000), ElementsAre(1, 0, 0, 0, 0));
    EXPECT_THAT(weights(2500), ElementsAre(0, 1, 0, 0, 1));
    // For the last band a plain fade ratio would be (2000 − 2000) / (2000 − 2000) here, so a fade
    // without width needs a case of its own.
    EXPECT_THAT(weights(2000), ElementsAre(0, 1, 0, 0, 1));

    const AwesomeSound& band = sound.engineSounds[1];
    // 2500 lies between the band's start of 2000 and end of 3000, where the weight is 1, so the
    // volumes show the load alone: 0.25 splits into 0.25 on load and 0.75 off load.
    for (const auto& [load, on, off] : {std::tuple(1.0f, 1.0f, 0.0f), {0.0f, 0.0f, 1.0f}, {0.25f, 0.25f, 0.75f}}) {
        sound.UpdateSound(2500, load, band.on_load_source, band.off_load_source, 2000, 3000, 1000, 4000, 1, 1, 1);
        EXPECT_FLOAT_EQ(band.on_load_source->Volume(), on);
        EXPECT_FLOAT_EQ(band.off_load_source->Volume(), off);
    }
}

TEST_F(EngineSoundTest, TyresSkidOnABandSoundWithoutAnEngine) {
    // A band sound beside no drivetrain, listening to the wheels of a car that slides.
    Park(kSportsCar);
    const Axles& wheels = *car->Owner().Get<Axles>();
    Object& object = Spawn(R"({"components": {"Axles": {},
        "AwesomeSoundController": {"skidSound": "Audio/Sound/Car/skid"}}})");
    Axles& axles = *object.Get<Axles>();
    axles.frontAxle.leftWheel = wheels.frontAxle.leftWheel;
    axles.frontAxle.rightWheel = wheels.frontAxle.rightWheel;
    axles.rearAxle.leftWheel = wheels.rearAxle.leftWheel;
    axles.rearAxle.rightWheel = wheels.rearAxle.rightWheel;
    axles.SetWheels();
    AwesomeSoundController& sound = *object.Get<AwesomeSoundController>();
    RunFrames(1);
    const Ref<AudioSource> skid = Playing(sound.Sources(), sound.skidSound);
    ASSERT_TRUE(skid);
    AccelerateTo(60);
    bool heard = false;
    Drive({.throttle = 1, .steer = 1, .handbrake = 1}, 3, [&] { return (heard |= skid->Volume() > 0); });
    EXPECT_TRUE(heard);
}

// overTravel is compression less travel: a spring pressed by 0.05 with a travel of 0.2 gives
// −0.15. Such a negative run must not count as a hit, so a car at rest stays quiet.
TEST_F(EngineSoundTest, TheSpringHitGoesByHowFarTheWheelsRunPastTheirTravel) {
    AwesomeSoundController& sound = SoundOf<AwesomeSoundController>(kSportsCar);
    const Ref<AudioSource> hit = Playing(sound.Sources(), sound.suspensionSpringHitSound);
    ASSERT_TRUE(hit);
    // At rest every spring has travel left, which the sound reads as a negative run past it.
    for (const Ref<Wheel>& wheel : car->Owner().Get<Axles>()->allWheels)
        EXPECT_FLOAT_EQ(wheel->overTravel, wheel->compression - wheel->suspensionTravel);
    Drive({}, 1);
    EXPECT_FALSE(hit->IsPlaying());
}

TEST_F(EngineSoundTest, TheGranularEngineRunsOnTheRecordingAndTheMixDoesNotClip) {
    BetterAwesomeSoundController& sound = SoundOf<BetterAwesomeSoundController>(kHatchback);
    ASSERT_TRUE(sound.Stream()->IsRunning());
    const int idle = sound.Stream()->Position();
    // Capturing starts once the car is parked, so loudness and peak are those of the drive alone.
    SoundStage::Instance().StartCapture();
    AccelerateTo(80);
    EXPECT_GT(sound.Stream()->Position(), idle + sound.Stream()->SampleLength() / 10);
    const std::vector<float> mix = SoundStage::Instance().TakeCapture();
    EXPECT_GT(Rms(mix), 0.01f);
    EXPECT_LT(Peak(mix), 1);
    EXPECT_LT(Peak(mix, 1), 1);
}

/// A recording whose frame k holds k on the left and -k on the right.
std::shared_ptr<GranularStream> Counting(int frames, int channels) {
    // With its own number as the sample, a frame can be recognised in the output once the gain is
    // divided out.
    std::vector<float> recording;
    for (int k = 0; k < frames; ++k) {
        recording.push_back(static_cast<float>(k));
        if (channels == 2) recording.push_back(-static_cast<float>(k));
    }
    auto stream = std::make_shared<GranularStream>();
    stream->Load(std::move(recording), channels);
    return stream;
}

TEST(GranularStream, ReadsFromThePlaceOfTheRpmAndStepsInGrains) {
    auto stream = Counting(1000, 2);
    EXPECT_EQ(stream->Position(), 0);
    // Seek maps rpm onto the first nine tenths of the recording: 1 goes to frame 900 of 1000, and
    // 0.5 to 450.
    stream->Seek(1);
    EXPECT_EQ(stream->Position(), 900);

    stream->Seek(0.5f);
    // Eight samples are four frames, which take the position from 450 to 454. The left is played
    // at 0.8 and the right at 0.5: frame 450 gives 360 and −225, frame 451 gives 360.8 and −225.5.
    std::vector<float> buffer(8);
    stream->Process(buffer, 2);
    // With the defaults each step, a grain's too, is one frame.
    EXPECT_THAT(buffer, testing::Pointwise(FloatNear(1e-3f), std::vector<float>{360, -225, 360.8f, -225.5f, 361.6f,
                                                                                -226, 362.4f, -226.5f}));
    EXPECT_EQ(stream->Position(), 454);
    // The channel count is not consulted: the buffer is filled as left and right pairs all the same.
    for (const int channels : {1, 6}) {
        stream->Seek(0.5f);
        std::vector<float> other(8);
        stream->Process(other, channels);
        EXPECT_THAT(other, testing::Pointwise(FloatNear(1e-3f), std::vector<float>{360, -225, 360.8f, -225.5f, 361.6f,
                                                                                   -226, 362.4f, -226.5f}))
            << channels;
        EXPECT_EQ(stream->Position(), 454) << channels;
    }

    stream = Counting(1000, 2);
    stream->grainStep = 3;
    std::vector<float> frames(2 * 24);
    stream->Process(frames, 2);
    std::vector<float> read;
    // Dividing by the left gain of 0.8 gives back frame numbers. A grain step moves 3 frames where
    // the others move 1: from 0 to 3, on by ones to 13 at index 11, then to 16, again by ones to
    // 26, and to 29 at index 23.
    for (size_t k = 0; k < frames.size(); k += 2) read.push_back(frames[k] / 0.8f);
    // The grain steps follow the 1st, the 12th and the 23rd frame.
    EXPECT_FLOAT_EQ(read[1], 3);
    EXPECT_FLOAT_EQ(read[11], 13);
    EXPECT_FLOAT_EQ(read[12], 16);
    EXPECT_FLOAT_EQ(read[23], 29);
}

TEST(GranularStream, KeepsEveryReadInsideTheRecording) {
    // A mono recording, odd buffers, rpm far beyond the top or below 0, and a grain that runs past the end.
    for (const int channels : {1, 2}) {
        auto stream = Counting(50, channels);
        // With 50 frames, rpm 5 would point at 5 × 45 = 225 and rpm −3 at −135. Rpm 1 starts at
        // 45, near enough to the end for the buffer to run past it.
        for (const float rpm : {5.0f, -3.0f, 1.0f}) {
            stream->Seek(rpm);
            for (const int outputChannels : {1, 2, 3}) {
                // The fill of 999 gives away a sample left unwritten, the unpaired last one
                // included, as 999 / 0.8 is far above 50.
                std::vector<float> buffer(101, 999);
                stream->Process(buffer, outputChannels);
                for (size_t k = 0; k < buffer.size(); ++k) {
                    const float frame = std::abs(buffer[k] / (k % 2 == 0 ? 0.8f : 0.5f));
                    EXPECT_LT(frame, 50) << channels << " into " << outputChannels;
                }
            }
        }
    }
}

TEST(GranularStream, TheAudioThreadAndTheStepsShareItWithoutLocks) {
    auto stream = Counting(48000, 2);
    // Both threads touch the flag, so it is atomic. It has to be set before the join, which would
    // otherwise wait forever.
    std::atomic<bool> done = false;
    std::thread audio([&] {
        std::vector<float> buffer(512);
        while (!done) stream->Process(buffer, 2);
    });
    for (int step = 0; step < 20000; ++step) stream->Seek(static_cast<float>(step % 100) / 100);
    done = true;
    audio.join();
    EXPECT_LT(stream->Position(), 48000);
}

}  // namespace
}  // namespace game
