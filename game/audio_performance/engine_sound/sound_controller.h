#pragma once

#include "platform/audio/audio_filters.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace game {

class Axles;
class CarController;
class Drivetrain;

/// The sound of a car from up to four engine loops (low, medium and high throttle, and none), mixed by rpm and
/// throttle, each with its own pitch curve, a low-pass filter that opens with rpm and a distortion that grows with it.
/// Around the engine: start and stop clips, cranking, air brakes, brakes, skids at the Fast class only, crashes and
/// scrapes, the click and pitch wobble of a shift, the reverse beep and the horn.
class SoundController : public Component {
public:
    // Test override
    bool debug_RPM_TEST = false;
    float debug_throttle = 1;
    float debug_rpm_normalized = 0.1f;

    // Mixing
    int soundMixing = 0;                                              ///< 1 mixes by rpm alone.
    float engineBlend1Position = 0.5f, engineBlend2Position = 0.75f;  ///< Normalized rpm of the two crossfades.
    float engineBlendFactor = 0.25f;                                  ///< Width of a crossfade.
    float engineStartPitchFactor = 0.5f;                              ///< Pitch at 0 rpm.
    float distoration_factor = 1;
    float lowpass_filter_factor = 1;
    float filter_resonanceQ = 0;
    int numSounds = 0;  ///< Throttle layers made.

    std::shared_ptr<AudioClip> engineLowThrottle, engineMediumThrottle, engineHighThrottle, engineNoThrottle;
    float engineLowThrottleVolume = 1, engineMediumThrottleVolume = 1, engineHighThrottleVolume = 1,
          engineNoThrottleVolume = 1;
    float engineLowThrottlePitchFactor = 1, engineMediumThrottlePitchFactor = 1, engineHighThrottlePitchFactor = 1,
          engineNoThrottlePitchFactor = 1;
    float engineLowThrottleTune = 0, engineMediumThrottleTune = 0, engineHighThrottleTune = 0, engineNoThrottleTune = 0;

    // The wobble of the engine's pitch after a shift
    float clutchSpring = 0.1f;
    float clutchSpringTime = 0.5f;  ///< Seconds, besides the shift's own.
    float clutchSpringTimes = 3;    ///< Half-periods.
    float clutchSpringTimer = 0;
    float clutchSpringStrength = 0;

    std::shared_ptr<AudioClip> engineStart, engineStop;
    std::shared_ptr<AudioClip> startEngine;  ///< The cranking loop.
    float startEngineVolume = 1, startEnginePitch = 1;
    Ref<Object> enginePosition;           ///< Where the engine is heard from; the car's origin when absent.
    std::shared_ptr<AudioClip> pressure;  ///< The hiss of air brakes at rest.
    std::shared_ptr<AudioClip> brakeNoise;
    float brakeNoiseVolume = 0.2f;
    std::shared_ptr<AudioClip> skid;
    float skidVolume = 1, skidPitchStart = 0.5f, skidPitchFactor = 1;
    std::shared_ptr<AudioClip> crashHiSpeed, crashLowSpeed, scrapeNoise;
    float crashHighVolume = 0.75f, crashLowVolume = 0.7f, scrapeNoiseVolume = 1;
    std::shared_ptr<AudioClip> shiftTrigger;
    float shiftTriggerVolume = 1;
    std::shared_ptr<AudioClip> reverseSound, carHorn;

    const Ref<AudioSource>& CarHornSource() const { return carHornSource_; }
    void SetCarHornSource(Ref<AudioSource> source) { carHornSource_ = std::move(source); }

    /// Stops every sound and plays the stop clip. The component does not start again.
    void Finish();
    void StopAll();
    /// After a rewind: silences the crashes, the scrape and most engine loops until the next physics step.
    void ClearAudio();
    float AverageWheelVelo() const;
    bool IsFinished() const { return isFinished; }
    bool LimitedSound() const { return limitedSound; }
    /// A shift has clicked, and its wobble of the pitch is under way.
    bool IsShifting() const { return clutchRoutine.IsRunning(); }
    /// A crash sounds.
    bool IsCrashing() const;
    /// Of the engine's loops under throttle, which share it but for their tunes.
    float EnginePitch() const;
    const std::vector<Ref<AudioSource>>& SkidSources() const { return skidSource; }
    /// Every source made.
    const std::vector<Ref<AudioSource>>& Sources() const { return sources; }

    Ref<AudioSource> CreateAudioSource(const std::shared_ptr<AudioClip>& clip, bool loop, bool playImmediately,
                                       Vector3 position);
    void AddSoundSourcesToWheels();

private:
    /// One of the four engine loops, as its three parts.
    struct Layer {
        Ref<AudioSource>& source;
        Ref<LowPassFilter>& filter;
        Ref<DistortionFilter>& distortion;
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& contact) override;
    void OnCollisionStay(const Collision& contact) override;
    void OnCollisionExit(const Collision& contact) override;
    void OnDestroy() override;

    void MakeLayer(const std::shared_ptr<AudioClip>& clip, Vector3 position, Layer layer);
    static void UpdateLayer(Layer layer, float volume, float pitch, float cutoff, float resonance, float distortion);
    void UpdateEngine();
    void UpdateSkids();
    void TriggerShift();
    Routine ClutchSpringEffect();
    void HandlePerformanceClassChanged();
    void HandleEndGameAnimationStarted() { Finish(); }
    void DropSkidSources();

    Ref<CarController> carController;
    Ref<Drivetrain> drivetrain;
    Ref<Axles> axles;
    bool limitedSound = true;
    bool isFinished = false;
    float volumeFactor = 0;  ///< How hard the last contact was.

    Ref<AudioSource> engineThrottleLowSource, engineThrottleMediumSource, engineThrottleHighSource,
        engineNoThrottleSource;
    Ref<LowPassFilter> engineLowFilter, engineMediumFilter, engineHighFilter, engineNoFilter;
    Ref<DistortionFilter> engineLowDistoration, engineMediumDistoration, engineHighDistoration, engineNoDistoration;
    Ref<AudioSource> engineStartEndSource, startEngineSource, pressureSource, brakeNoiseSource, crashHiSpeedSource,
        crashLowSpeedSource, scrapeNoiseSource, shiftTriggerSource, reverseSource, carHornSource_;
    std::vector<Ref<AudioSource>> skidSource;  ///< One a wheel.
    std::vector<Ref<AudioSource>> sources;
    RoutineHandle clutchRoutine;
};

}  // namespace game
