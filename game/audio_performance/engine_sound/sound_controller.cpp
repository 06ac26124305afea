/*
 * Mixes a vehicle's sound from looping engine layers and single effects. OnFirstFrame builds the
 * sources; from then on OnPhysicsStep blends the engine layers by rpm and throttle and sets the
 * skids, while OnFrame looks after the brakes, the starter, the air hiss and the reverse sound.
 * Collision callbacks drive the crash and scrape sources on their own. A change of performance
 * class adds or removes the wheels' skid sources, and Finish ends both update paths for good.
 */
#include "game/audio_performance/engine_sound/sound_controller.h"

#include "game/audio_performance/engine_sound/vehicle_sound_kit.h"
#include "game/audio_performance/performance/device_performance.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/session/game_manager.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/audio/audio_listener.h"

namespace game {
namespace {

using namespace vehicle_sound;

bool IsFast() { return DevicePerformance::Instance().PerformanceClass() == DevicePerformanceClass::Fast; }

bool IsSessionRunning() {
    const Ref<GameManager> session = GameManager::Instance();
    return session && session->IsGameStarted() && !session->IsPaused();
}

/// The level's end-game animation, when there is a level that has one.
Ref<EndGameAnimation> EndAnimation() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->GetEndGameAnimation() : nullptr;
}

}  // namespace

Ref<AudioSource> SoundController::CreateAudioSource(const std::shared_ptr<AudioClip>& clip, bool loop,
                                                    bool playImmediately, Vector3 position) {
    // The list passed along is the one that StopAll walks and DropSkidSources removes from.
    return MakeSource(Owner(), clip, {.loop = loop, .play = playImmediately, .position = position}, sources);
}

void SoundController::OnFirstFrame() {
    carController = Owner().Get<CarController>();
    drivetrain = Owner().Get<Drivetrain>();
    axles = Owner().Get<Axles>();
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this,
                                                                    &SoundController::HandlePerformanceClassChanged);
    if (const Ref<EndGameAnimation> animation = EndAnimation())
        animation->AnimationFinished.Subscribe(this, &SoundController::HandleEndGameAnimationStarted);
    // Has to be known before the end of this method, where it decides whether the wheels get skid
    // sources.
    limitedSound = !IsFast();

    reverseSource = CreateAudioSource(reverseSound, true, false, {});
    // The start clip sounds at once and does not loop. Finish reuses this source for the stop
    // clip.
    engineStartEndSource = CreateAudioSource(engineStart, false, true, {});
    carHornSource_ = CreateAudioSource(carHorn, false, false, {});

    // The engine's world position is turned into one relative to this object; without an
    // enginePosition the layers sit at the object's origin.
    const Vector3 engine = enginePosition ? Owner().InverseTransformPoint(enginePosition->Position()) : Vector3();
    numSounds = 0;
    MakeLayer(engineLowThrottle, engine, {engineThrottleLowSource, engineLowFilter, engineLowDistoration});
    MakeLayer(engineMediumThrottle, engine, {engineThrottleMediumSource, engineMediumFilter, engineMediumDistoration});
    MakeLayer(engineHighThrottle, engine, {engineThrottleHighSource, engineHighFilter, engineHighDistoration});
    // MakeLayer counts the no-throttle layer as well, so the count is kept here and put back after
    // it. UpdateEngine needs the number of throttle layers alone to choose its upper blend
    // position.
    const int throttleLayers = numSounds;
    MakeLayer(engineNoThrottle, engine, {engineNoThrottleSource, engineNoFilter, engineNoDistoration});
    numSounds = throttleLayers;

    // Loops from the start; OnFrame makes it heard or silent through its volume.
    brakeNoiseSource = CreateAudioSource(brakeNoise, true, true, {});
    startEngineSource = CreateAudioSource(startEngine, true, false, engine);
    SetVolume(startEngineSource, startEngineVolume);
    SetPitch(startEngineSource, startEnginePitch);
    // Without a clip pressureSource stays null, which OnFrame tests before the hiss.
    if (pressure) {
        pressureSource = CreateAudioSource(pressure, false, false, engine);
        SetVolume(pressureSource, startEngineVolume);
        SetPitch(pressureSource, startEnginePitch);
    }
    crashHiSpeedSource = CreateAudioSource(crashHiSpeed, false, false, {});
    crashLowSpeedSource = CreateAudioSource(crashLowSpeed, false, false, {});
    scrapeNoiseSource = CreateAudioSource(scrapeNoise, false, false, {});
    shiftTriggerSource = CreateAudioSource(shiftTrigger, false, false, {});
    SetVolume(shiftTriggerSource, shiftTriggerVolume);
    if (!limitedSound) AddSoundSourcesToWheels();
}

void SoundController::MakeLayer(const std::shared_ptr<AudioClip>& clip, Vector3 position, Layer layer) {
    // The no-throttle layer is made whether or not it has a clip; the others only with one.
    if (!clip && &layer.source != &engineNoThrottleSource) return;
    // Layer holds references, so these assignments fill the controller's own source and filter
    // fields although the layer is passed by value. The address comparison above relies on the
    // same thing.
    layer.source = CreateAudioSource(clip, true, true, position);
    layer.filter = &layer.source->Owner().Add<LowPassFilter>();
    layer.distortion = &layer.source->Owner().Add<DistortionFilter>();
    ++numSounds;
}

void SoundController::AddSoundSourcesToWheels() {
    // Makes a repeated call replace the skid sources instead of doubling them, as when the
    // performance class changes from one fast report to another.
    DropSkidSources();
    if (!axles) return;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        // A missing wheel still gets a source, at the origin, so that skidSource and allWheels
        // keep the same indices for UpdateSkids.
        const Vector3 place = wheel ? Owner().InverseTransformPoint(wheel->Owner().Position()) : Vector3();
        skidSource.push_back(CreateAudioSource(skid, true, true, place));
    }
}

void SoundController::DropSkidSources() {
    for (const Ref<AudioSource>& source : skidSource) {
        if (!source) continue;
        // Taken out of the common list before its object is destroyed, so StopAll does not come
        // across it later.
        std::erase(sources, source);
        source->Owner().Destroy();
    }
    skidSource.clear();
}

// The speeds are summed with their signs, so wheels turning opposite ways cancel out. A missing
// wheel adds 0 but still counts in the divisor: 10, 10, 10 and a missing one give 7.5.
float SoundController::AverageWheelVelo() const {
    if (!axles || axles->allWheels.empty()) return 0;
    float sum = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) sum += wheel ? wheel->wheelTireVelo : 0;
    return sum / static_cast<float>(axles->allWheels.size());
}

bool SoundController::IsCrashing() const { return IsPlaying(crashHiSpeedSource) || IsPlaying(crashLowSpeedSource); }

// Reports the first layer that exists, from low to high, and 0 when there is no throttle layer.
// The pitch includes the clutch wobble, because UpdateEngine takes that off all three.
float SoundController::EnginePitch() const {
    for (const Ref<AudioSource>* layer :
         {&engineThrottleLowSource, &engineThrottleMediumSource, &engineThrottleHighSource})
        if (*layer) return (*layer)->Pitch();
    return 0;
}

void SoundController::OnFrame() {
    if (AudioListener::IsPaused() || isFinished) return;
    if (carController) {
        // The noise is full once brake times wheel speed reaches 10: a brake of 0.5 at an average
        // of 10 gives 0.5. The time scale fades it in slow motion and silences it at 0.
        SetVolume(brakeNoiseSource, Clamp01(carController->brake * std::abs(AverageWheelVelo()) * 0.1f) *
                                        brakeNoiseVolume * Time::Scale());
    }
    if (!drivetrain) return;
    const Drivetrain& engine = *drivetrain;

    // Air brakes hiss as the car comes to rest.
    const bool comingToRest = Round(engine.velo) == 0 && Round(engine.velo * 10) / 10 != 0;
    if (pressureSource && carController && carController->brakeKey && comingToRest && !IsPlaying(pressureSource))
        pressureSource->Play();

    // The starter loops, so it has to be stopped here once the rpm reaches minRPM or startEngine
    // drops. The IsPlaying test keeps it from being started over each frame.
    if (engine.startEngine && engine.rpm < engine.minRPM) {
        if (!IsPlaying(startEngineSource)) Play(startEngineSource);
    } else {
        Stop(startEngineSource);
    }

    // Only gear 0 above engageRPM starts the sound, and only in a running session. It stops in a
    // higher gear or below engageRPM, and the session plays no part in that; at exactly engageRPM
    // in gear 0 it stays as it is.
    if (engine.gear == 0 && engine.rpm > engine.engageRPM && !IsPlaying(reverseSource) && IsSessionRunning()) {
        SetVolume(reverseSource, 1);
        Play(reverseSource);
    } else if (IsPlaying(reverseSource) && (engine.gear > 0 || engine.rpm < engine.engageRPM)) {
        Stop(reverseSource);
    }
}

void SoundController::OnPhysicsStep() {
    if (AudioListener::IsPaused() || isFinished) return;
    if (drivetrain) UpdateEngine();
    if (!limitedSound) UpdateSkids();
}

// Works out one normalized rpm, n, and from it each layer's volume and pitch and the filter
// settings they share. OnPhysicsStep calls it only with a drivetrain, which it and TriggerShift
// use without a test.
void SoundController::UpdateEngine() {
    float throttle = drivetrain->throttle;
    // Slow motion lowers the note.
    float n = drivetrain->rpm / drivetrain->maxRPM * Time::Scale();
    // The test values replace both inputs, and the time scale does not touch them.
    if (debug_RPM_TEST) {
        n = debug_rpm_normalized;
        throttle = debug_throttle;
    }

    const float f = engineBlendFactor;
    // Falls from 1 to 0 across a window as wide as engineBlendFactor, centred on
    // engineBlend1Position. With a position of 0.4 and a factor of 0.2 it is 1 at n = 0.3, 0.5 at
    // 0.4 and 0 at 0.5. The factor is a divisor and must not be zero.
    const float lowBlend = Clamp01(1 - (n - (engineBlend1Position - 0.5f * f)) / f);
    // With two throttle layers or fewer both fades use the same window, so lowBlend and highBlend
    // add up to 1 and nothing is left for the middle. With three, the middle gets the rest, which
    // stays at or above 0 as long as engineBlend2Position is not below engineBlend1Position.
    const float highPosition = numSounds > 2 ? engineBlend2Position : engineBlend1Position;
    const float highBlend = Clamp01((n - (highPosition - 0.5f * f)) / f);
    // Mixing mode 1 keeps the low and medium layers sounding together instead of crossfading them:
    // at n = 1 they still have 0.5 and 0.75. The high layer uses highBlend in either mode.
    const float lowMix = soundMixing == 1 ? 1 - 0.5f * n : lowBlend;
    const float midMix = soundMixing == 1 ? 1 - 0.25f * n : 1 - highBlend - lowBlend;

    // Comes before the layers are set, so their pitch does not carry what was left of the last
    // shift's wobble.
    if (drivetrain->shiftTriggered) TriggerShift();

    const float boost = 0.2f * n;
    const float dist = Clamp01(n) * distoration_factor;
    // With a lowpass_filter_factor of 1 the cutoff rises from 500 at n = 0 to 5000 at n = 1, so
    // the engine sounds brighter as it revs.
    const float cutoff = lowpass_filter_factor * 500 + n * 4500 * lowpass_filter_factor;
    // Strongest when the engine gives no power, and 0 at maxPower.
    const float resonance = filter_resonanceQ * (1 - drivetrain->currentPower / drivetrain->maxPower);
    // High rpm lifts a layer by up to a fifth at n = 1, and the distortion's cut is taken after
    // the clamp. A share of 0.5 with v = 1 at n = 1 gives 0.6; a dist of 0.5 then lowers it to
    // 0.55.
    const auto volume = [&](float share, float v) { return Clamp01(share * (v + boost * v)) - 0.1f * dist; };

    // This layer fades in as the throttle closes, against the three below, and its pitch leaves
    // out the clutch wobble.
    UpdateLayer(
        {engineNoThrottleSource, engineNoFilter, engineNoDistoration}, volume(1 - throttle, engineNoThrottleVolume),
        engineStartPitchFactor + engineNoThrottleTune + n * engineNoThrottlePitchFactor, cutoff, resonance, dist);
    const float spring = clutchSpringStrength;
    UpdateLayer({engineThrottleLowSource, engineLowFilter, engineLowDistoration},
                volume(throttle * lowMix, engineLowThrottleVolume),
                engineStartPitchFactor + engineLowThrottleTune + n * engineLowThrottlePitchFactor - spring, cutoff,
                resonance, dist);
    UpdateLayer({engineThrottleMediumSource, engineMediumFilter, engineMediumDistoration},
                volume(throttle * midMix, engineMediumThrottleVolume),
                engineStartPitchFactor + engineMediumThrottleTune + n * engineMediumThrottlePitchFactor - spring,
                cutoff, resonance, dist);
    UpdateLayer({engineThrottleHighSource, engineHighFilter, engineHighDistoration},
                volume(throttle * highBlend, engineHighThrottleVolume),
                engineStartPitchFactor + engineHighThrottleTune + n * engineHighThrottlePitchFactor - spring, cutoff,
                resonance, dist);
}

void SoundController::UpdateLayer(Layer layer, float volume, float pitch, float cutoff, float resonance,
                                  float distortion) {
    // A throttle layer without a clip was never made, so its source is null here.
    if (!layer.source) return;
    SetVolume(layer.source, volume);
    SetPitch(layer.source, pitch);
    // The mixer keeps the filters' values within their ranges itself.
    if (layer.filter) {
        layer.filter->cutoffFrequency = cutoff;
        layer.filter->resonanceQ = resonance;
    }
    if (layer.distortion) layer.distortion->distortionLevel = distortion;
}

void SoundController::TriggerShift() {
    // The running wobble is stopped first, as two routines would both advance the timer and write
    // the strength. A stopped routine does not reach its own reset, hence the zeros below.
    clutchRoutine.Stop();
    clutchSpringStrength = clutchSpringTimer = 0;
    clutchRoutine = StartRoutine(ClutchSpringEffect(), "ClutchSpringEffect");
    if (shiftTriggerSource && shiftTrigger) shiftTriggerSource->PlayOneShot(shiftTrigger);
    drivetrain->soundPlayed = true;
    // Clears the request, or the next physics step would start the shift sound and the wobble
    // again.
    drivetrain->shiftTriggered = false;
}

Routine SoundController::ClutchSpringEffect() {
    // The wobble outlasts the shift by clutchSpringTime: 0.5 s plus a shiftTime of 0.3 s makes 0.8
    // s, and at 0.2 s ClutchWobble is given 0.25. The length is fixed at the start; if it is zero
    // the loop is skipped.
    const float total = clutchSpringTime + (drivetrain ? drivetrain->shiftTime : 0);
    while (clutchSpringTimer < total) {
        clutchSpringTimer += Time::Delta();
        clutchSpringStrength = ClutchWobble(clutchSpringTimer / total, clutchSpringTimes, clutchSpring);
        co_await NextFrame();
    }
    // Without this the last strength would stay in the pitch of the throttle layers.
    clutchSpringStrength = clutchSpringTimer = 0;
}

void SoundController::UpdateSkids() {
    if (!axles) return;
    const std::vector<Ref<Wheel>>& wheels = axles->allWheels;
    for (size_t i = 0; i < skidSource.size() && i < wheels.size(); ++i) {
        if (!skidSource[i] || !wheels[i]) continue;
        // Sideways and lengthwise slip add up: a slipAngle of 18 gives 0.2 and a slipRatio of 0.15
        // gives 0.3, so s is 0.5. The signs do not matter, and the sum is held at 1.
        const float s = Clamp01(std::abs(wheels[i]->slipAngle) / 90 + std::abs(wheels[i]->slipRatio) * 2);
        SetPitch(skidSource[i], Time::Scale() * (skidPitchStart + s * skidPitchFactor));
        const float volume = s * skidVolume * Time::Scale();
        // The loop never stops, so a trace of slip is cut to silence instead of leaving a faint
        // hum.
        SetVolume(skidSource[i], volume <= 0.01f ? 0 : volume);
    }
}

void SoundController::OnCollisionEnter(const Collision& contact) {
    // No strength means that the contact makes no sound, and volumeFactor keeps its last value.
    const std::optional<float> strength = ContactStrength(contact);
    if (!strength) return;
    volumeFactor = *strength;
    // A hard hit plays both crash sounds: 0.95 starts the high-speed one and the low-speed one,
    // 0.5 only the latter.
    if (volumeFactor > 0.9f) PlayContactSound(crashHiSpeedSource, volumeFactor * crashHighVolume);
    PlayContactSound(crashLowSpeedSource, volumeFactor * crashLowVolume);
    PlayContactSound(scrapeNoiseSource, SetScrapeNoiseVolume(contact, 1, scrapeNoiseVolume));
}

void SoundController::OnCollisionStay(const Collision& contact) {
    KeepScraping(scrapeNoiseSource, contact, scrapeNoiseVolume);
}

void SoundController::OnCollisionExit(const Collision&) { StopScraping(scrapeNoiseSource); }

void SoundController::HandlePerformanceClassChanged() {
    limitedSound = !IsFast();
    // Of all the sources, only the skids come and go with the performance class.
    limitedSound ? DropSkidSources() : AddSoundSourcesToWheels();
}

void SoundController::Finish() {
    // Set first, so that neither OnFrame nor OnPhysicsStep starts or raises a sound again after
    // the stop.
    isFinished = true;
    StopAll();
    // Has to follow StopAll, which also stops engineStartEndSource. Without a stop clip the engine
    // just falls silent.
    if (engineStop && engineStartEndSource) {
        engineStartEndSource->SetClip(engineStop);
        engineStartEndSource->Play();
    }
}

void SoundController::StopAll() {
    for (const Ref<AudioSource>& source : sources) Stop(source);
}

// Stops the crash sounds but only turns the other sources down. The engine layers keep running,
// and the next UpdateEngine sets their volumes again.
void SoundController::ClearAudio() {
    Stop(crashHiSpeedSource);
    Stop(crashLowSpeedSource);
    for (const Ref<AudioSource>* source :
         {&engineThrottleLowSource, &engineThrottleHighSource, &engineNoThrottleSource, &scrapeNoiseSource})
        SetVolume(*source, 0);
}

void SoundController::OnDestroy() {
    DevicePerformance::Instance().PerformanceClassChanged.Unsubscribe(this,
                                                                      &SoundController::HandlePerformanceClassChanged);
    // The animation is looked up afresh, so when the session or its animation has gone there is
    // nothing to unsubscribe from.
    if (const Ref<EndGameAnimation> animation = EndAnimation())
        animation->AnimationFinished.Unsubscribe(this, &SoundController::HandleEndGameAnimationStarted);
}

REGISTER(SoundController, Component) {
    FIELDS(debug_RPM_TEST, debug_throttle, debug_rpm_normalized, soundMixing, engineBlend1Position,
           engineBlend2Position, engineBlendFactor, engineStartPitchFactor, distoration_factor, lowpass_filter_factor,
           filter_resonanceQ);
    FIELDS(engineLowThrottle, engineLowThrottleVolume, engineLowThrottlePitchFactor, engineLowThrottleTune,
           engineMediumThrottle, engineMediumThrottleVolume, engineMediumThrottlePitchFactor, engineMediumThrottleTune,
           engineHighThrottle, engineHighThrottleVolume, engineHighThrottlePitchFactor, engineHighThrottleTune,
           engineNoThrottle, engineNoThrottleVolume, engineNoThrottlePitchFactor, engineNoThrottleTune);
    FIELDS(clutchSpring, clutchSpringTime, clutchSpringTimes, engineStart, engineStop, startEngine, startEngineVolume,
           startEnginePitch, enginePosition, pressure, brakeNoise, brakeNoiseVolume, skid, skidVolume, skidPitchStart,
           skidPitchFactor, crashHiSpeed, crashHighVolume, crashLowSpeed, crashLowVolume, scrapeNoise,
           scrapeNoiseVolume, shiftTrigger, shiftTriggerVolume, reverseSound, carHorn);
    // Both values are worked out at run time, numSounds by OnFirstFrame and clutchSpringStrength
    // by the clutch routine.
    type.Field("numSounds", &SoundController::numSounds, Use::None)
        .Field("clutchSpringStrength", &SoundController::clutchSpringStrength, Use::None)
        .Probe("isFinished", &SoundController::IsFinished)
        .Probe("limitedSound", &SoundController::LimitedSound)
        .Probe("enginePitch", &SoundController::EnginePitch)
        .Probe("isShifting", &SoundController::IsShifting)
        .Probe("isCrashing", &SoundController::IsCrashing);
    METHODS(Finish, ClearAudio);
}

}  // namespace game
