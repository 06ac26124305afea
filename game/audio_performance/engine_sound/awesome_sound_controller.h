#pragma once

#include "platform/audio/audio_filters.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace game {

class Axles;
class CarController;
class Drivetrain;

/// One rpm band of an engine: a loop under load and one coasting, crossfaded by load, whose weight rises and falls
/// over the band's window on a smooth-step curve.
struct AwesomeSound {
    Ref<AudioSource> on_load_source, off_load_source;
    std::shared_ptr<AudioClip> onLoad, offLoad;
    Ref<DistortionFilter> onDist, offDist;  ///< Made when the engine distorts.
    float startFadeRPM = 1000;              ///< Where it begins to fade in.
    float startRPM = 2000;                  ///< Where it is at full weight.
    float endRPM = 3000;                    ///< Where full weight ends.
    float endFadeRPM = 4000;                ///< Where it has faded out.
    float pitchCorrection = 1;
    float onLoadVolume = 1, offLoadVolume = 1;
};

/// The richer engine sound: any number of rpm bands, a turbocharger that whistles and blows off, gearbox and reverse
/// whine, the click and pitch wobble of a shift, suspension squeeze and spring hits, brakes, skids, crashes and
/// scrapes.
class AwesomeSoundController : public Component {
public:
    // Test inputs, used also by an object without a drivetrain
    bool InGameDEBUG = false;
    float debugThrottle = 1;
    int debugRPM = 1000;

    bool createDefault = false;  ///< Lays the first four bands out over 0 to 8000 rpm.
    bool use3DSounds = false;
    bool limitedSound = false;  ///< Leaves out the turbo's whistle, the gearbox, the scrape, the skids and the springs.

    float globalEngineStartPitchCorrection = 0;
    float globalEngineVolumeFactor = 1;
    float globalEnginePitchCorrectionFactor = 1;
    float globalEngineDistoriationLevel = 0;
    bool distorationEnableOffLoad = false;
    std::vector<AwesomeSound> engineSounds;

    bool availableTurbocharger = true;  ///< The garage's engine tuning decides it.
    std::shared_ptr<AudioClip> turbochargerBlowoffSound, turbochargerWhistleSound;
    float turbochargerBlowoffVolume = 1, turbochargerBlowoffPitchCorrection = 1;
    float turbochargerWhistleVolume = 1, turbochargerWhistlePitchFactor = 1;
    float turbochargerActualPressure = 0, turbochargerPrevPressure = 0;
    float turbochargerLagTime = 0.7f;    ///< Seconds to build full boost.
    float turbochargerValveTime = 1.1f;  ///< Seconds for the valve to vent it.
    float turbochargerMaxPressure = 1.5f;

    std::shared_ptr<AudioClip> gearboxSoundOn, gearboxSoundOff, gearShiftingSound, reverseGearboxSound;
    float gearboxSoundOnVolume = 1, gearboxSoundOffVolume = 1, gearboxSoundPitchCorrection = 1;
    float gearShiftingVolume = 1;
    float reverseGearboxSoundVolume = 1, reverseGearboxSoundPitchCorrection = 1;

    float clutchSpring = 0.2f;
    float clutchSpringTime = 0.5f;
    float clutchSpringTimes = 4;
    float clutchSpringTimer = 0;
    float clutchSpringStrength = 0;

    std::vector<std::shared_ptr<AudioClip>> crashHiSpeedSounds, crashLowSpeedSounds;
    float crashHiSpeedVolume = 1, crashLowSpeedVolume = 1;
    std::shared_ptr<AudioClip> crashScrapeSound;
    float crashScrapeVolume = 1;

    std::shared_ptr<AudioClip> skidSound;
    float skidVolume = 1, skidPitchCorrection = 1;

    std::shared_ptr<AudioClip> brakeNoiseSound;
    float brakeNoiseVolume = 1, brakeNoisePitchCorrection = 1;
    float brakeNoiseTimer = 0, brakeNoiseStrength = 0;

    std::shared_ptr<AudioClip> suspensionSqueezeSound, suspensionSpringHitSound;
    float suspensionSqueezeVolume = 1, suspensionSqueezePitchCorrection = 1;
    float suspensionSpringHitVolume = 1, suspensionSpringHitPitchCorrection = 1;

    /// The whoosh of something swept past, which the car's passing box plays; only objects on these layers make it.
    std::shared_ptr<AudioClip> objectPassingSound;
    LayerMask objectPassingMask = LayerMask::Everything();
    float objectPassingVolume = 1, objectPassingPitchCorrection = 1;
    float objectPassingThreshold = 120;  ///< Difference of speeds, in km/h, that gives the full sound.
    Ref<AudioSource> ObjectPassingSource() const { return objectPassingSource; }

    /// Gives the band's weight at `rpm`, and sets its two sources for that rpm and `acc`, the load.
    float UpdateSound(float rpm, float acc, const Ref<AudioSource>& on, const Ref<AudioSource>& off, float minrpm,
                      float maxrpm, float fademinrpm, float fademaxrpm, float pitch_correction, float onload_volume,
                      float offload_volume);
    void InitializeDefaultSoundRange();
    /// Stops the updates; what sounds stops too.
    void Finish();
    void StopAll();
    bool IsFinished() const { return isFinished; }
    const std::vector<Ref<AudioSource>>& Sources() const { return sources; }

    Ref<AudioSource> CreateAudioSource(const std::shared_ptr<AudioClip>& clip, bool loop, bool playImmediately,
                                       Vector3 position);
    void AddSoundSourcesToWheels();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& contact) override;
    void OnCollisionStay(const Collision& contact) override;
    void OnCollisionExit(const Collision& contact) override;

    void UpdateTurbocharger();
    void UpdateGearbox();
    void UpdateSuspensionAndBrakes();
    void UpdateSkids();
    void TriggerShift();
    Routine ClutchSpringEffect();

    Ref<CarController> carController;
    Ref<Drivetrain> drivetrain;
    Ref<Axles> axles;
    bool isFinished = false;

    Ref<AudioSource> turbochargerBlowoffSource, turbochargerWhistleSource, gearboxSoundOnSource, gearboxSoundOffSource,
        gearShiftingSource, reverseGearboxSource, crashHiSpeedSoundSource, crashLowSpeedSoundSource,
        crashScrapeSoundSource, brakeNoiseSource, suspensionSqueezeSource, suspensionSpringHitSource,
        objectPassingSource;
    std::vector<Ref<AudioSource>> skidSources;  ///< One a wheel.
    std::vector<Ref<AudioSource>> sources;
    RoutineHandle clutchRoutine;
};

}  // namespace game
