/*
 * Turns the state of a vehicle into volumes and pitches for a set of audio sources. The first
 * frame creates a source for each clip that is present and, with the reduced sound set, leaves
 * several out. Loops start playing at volume 0 and are only made louder or quieter afterwards. The
 * physics step mixes the engine bands and reacts to gear shifts, the frame update handles boost,
 * gearbox, suspension, brakes and tyres, and the collision callbacks play crashes and scrapes. A
 * shift starts a routine whose wobble value the physics step subtracts from the pitch correction
 * of the bands. `Finish` ends both updates and stops the sources.
 */
#include "game/audio_performance/engine_sound/awesome_sound_controller.h"

#include <cmath>

#include "game/audio_performance/engine_sound/vehicle_sound_kit.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/random.h"

namespace game {
namespace {

using namespace vehicle_sound;

// Replaces the drivetrain's `maxRPM` when there is none, both as the limit of the revs and as the
// divisor for the pitch.
constexpr float kTopRpmWithoutEngine = 10000;

/// The default layout of the first four bands: start of fade, start, end, end of fade.
constexpr std::array<std::array<float, 4>, 4> kDefaultBands{{
    {0, 1000, 1000, 2000},
    {1000, 2000, 3000, 4000},
    {3000, 4000, 5000, 6000},
    {5000, 6000, 7000, 8000},
}};

// Gives null for an empty list. The index relies on `Random::Range` leaving out its upper bound.
std::shared_ptr<AudioClip> PickOne(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    return clips.empty() ? nullptr : clips[Random::Range(0, static_cast<int>(clips.size()))];
}

}  // namespace

// Volume 0 keeps a loop silent until an update sets it, so a one-shot source needs its volume set
// before it plays. `position` is in the vehicle's own space. `sources` is the list that `StopAll`
// goes through.
Ref<AudioSource> AwesomeSoundController::CreateAudioSource(const std::shared_ptr<AudioClip>& clip, bool loop,
                                                           bool playImmediately, Vector3 position) {
    return MakeSource(Owner(), clip,
                      {.name = "audio_" + (clip ? clip->name : std::string()),
                       .loop = loop,
                       .play = playImmediately,
                       .position = position,
                       .volume = 0,
                       .spatialBlend = use3DSounds ? 1.0f : 0.0f},
                      sources);
}

void AwesomeSoundController::OnFirstFrame() {
    // Any of the three may be missing, so later code tests them before use.
    carController = Owner().Get<CarController>();
    drivetrain = Owner().Get<Drivetrain>();
    axles = Owner().Get<Axles>();

    for (AwesomeSound& band : engineSounds) {
        band.on_load_source = CreateAudioSource(band.onLoad, true, true, {});
        band.off_load_source = CreateAudioSource(band.offLoad, true, true, {});
        // The filters exist only if the distortion level is above zero at this moment. Raising it
        // later changes volumes but adds no filter.
        if (globalEngineDistoriationLevel > 0) {
            band.onDist = &band.on_load_source->Owner().Add<DistortionFilter>();
            band.offDist = &band.off_load_source->Owner().Add<DistortionFilter>();
            band.onDist->distortionLevel = band.offDist->distortionLevel = 0;
        }
    }
    if (createDefault) InitializeDefaultSoundRange();

    if (turbochargerBlowoffSound)
        turbochargerBlowoffSource = CreateAudioSource(turbochargerBlowoffSound, false, false, {});
    if (!limitedSound) {
        if (turbochargerWhistleSound)
            turbochargerWhistleSource = CreateAudioSource(turbochargerWhistleSound, true, true, {});
        if (gearboxSoundOn) gearboxSoundOnSource = CreateAudioSource(gearboxSoundOn, true, true, {});
        if (gearboxSoundOff) gearboxSoundOffSource = CreateAudioSource(gearboxSoundOff, true, true, {});
        if (reverseGearboxSound) reverseGearboxSource = CreateAudioSource(reverseGearboxSound, true, true, {});
    }
    if (gearShiftingSound) {
        gearShiftingSource = CreateAudioSource(gearShiftingSound, false, false, {});
        // Set once here, because `TriggerShift` only plays the source.
        SetVolume(gearShiftingSource, gearShiftingVolume);
    }
    // The pick only tests that there is a clip to use. The first clip is a starting value, as
    // `OnCollisionEnter` puts in a random one before each play.
    if (PickOne(crashHiSpeedSounds))
        crashHiSpeedSoundSource = CreateAudioSource(crashHiSpeedSounds.front(), false, false, {});
    if (PickOne(crashLowSpeedSounds))
        crashLowSpeedSoundSource = CreateAudioSource(crashLowSpeedSounds.front(), false, false, {});
    if (!limitedSound) {
        if (crashScrapeSound) crashScrapeSoundSource = CreateAudioSource(crashScrapeSound, true, true, {});
        if (skidSound) AddSoundSourcesToWheels();
    }
    if (brakeNoiseSound) brakeNoiseSource = CreateAudioSource(brakeNoiseSound, true, true, {});
    if (!limitedSound) {
        if (suspensionSqueezeSound) suspensionSqueezeSource = CreateAudioSource(suspensionSqueezeSound, true, true, {});
        if (suspensionSpringHitSound)
            suspensionSpringHitSource = CreateAudioSource(suspensionSpringHitSound, false, false, {});
    }
    if (objectPassingSound) objectPassingSource = CreateAudioSource(objectPassingSound, false, false, {});
}

// Source i belongs to wheel i, which `UpdateSkids` relies on. A null wheel therefore still gets a
// source, at the vehicle's origin, so that the later indices do not shift.
void AwesomeSoundController::AddSoundSourcesToWheels() {
    skidSources.clear();
    if (!axles) return;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        const Vector3 place = wheel ? Owner().InverseTransformPoint(wheel->Owner().Position()) : Vector3();
        skidSources.push_back(CreateAudioSource(skidSound, true, true, place));
    }
}

// Needs at least four bands and does nothing with fewer; bands after the fourth keep their own
// ranges. Neighbours overlap so that one fades in while the other fades out: at 3500 rpm the
// second and third bands each have weight 0.5. Clips and pitch corrections are left alone.
void AwesomeSoundController::InitializeDefaultSoundRange() {
    if (engineSounds.size() < kDefaultBands.size()) return;
    for (size_t i = 0; i < kDefaultBands.size(); ++i) {
        AwesomeSound& band = engineSounds[i];
        std::tie(band.startFadeRPM, band.startRPM, band.endRPM, band.endFadeRPM) =
            std::tuple(kDefaultBands[i][0], kDefaultBands[i][1], kDefaultBands[i][2], kDefaultBands[i][3]);
        band.onLoadVolume = band.offLoadVolume = 1;
    }
}

// Sets one band's two sources and returns the band's weight, from 0 to 1. Both sources get the
// same pitch, and `acc` shares the weight between them. For a band of 1000, 2000, 3000 and 4000 at
// 1500 rpm the weight is 0.5; with `acc` 0.8 and both volumes 1, the on-load source gets 0.4 and
// the off-load source 0.1.
float AwesomeSoundController::UpdateSound(float rpm, float acc, const Ref<AudioSource>& on, const Ref<AudioSource>& off,
                                          float minrpm, float maxrpm, float fademinrpm, float fademaxrpm,
                                          float pitch_correction, float onload_volume, float offload_volume) {
    // Also the divisor below, so a drivetrain must have a `maxRPM` above zero.
    const float top = drivetrain ? drivetrain->maxRPM : kTopRpmWithoutEngine;
    const float r = Clamp(rpm, 0.0f, top);
    // The pitch rises in a straight line with the revs. With a start of 0.5 and a factor of 1.5,
    // half the top revs give 0.5 + 0.75 = 1.25, before the band's own correction.
    const float pitch =
        (globalEngineStartPitchCorrection + Clamp(r * globalEnginePitchCorrectionFactor / top, 0.0f, 10.0f)) *
        pitch_correction;

    // A fade of no width is a step: the band is at full weight on its edge.
    float weight = 0;
    // Testing the fade-in first lets a band with equal start and end reach full weight: for 0,
    // 1000, 1000, 2000, exactly 1000 rpm lands here with weight 1, and anything above it fades
    // out.
    if (fademinrpm <= r && r <= minrpm) {
        weight = minrpm == fademinrpm ? 1 : SmoothStep(0, 1, (r - fademinrpm) / (minrpm - fademinrpm));
    } else if (minrpm < r && r < maxrpm) {
        weight = 1;
    } else if (maxrpm <= r && r <= fademaxrpm) {
        weight = fademaxrpm == maxrpm ? 1 : SmoothStep(0, 1, (fademaxrpm - r) / (fademaxrpm - maxrpm));
    }

    SetVolume(on, weight * acc * onload_volume);
    SetPitch(on, pitch);
    SetVolume(off, (1 - acc) * weight * offload_volume);
    SetPitch(off, pitch);
    return weight;
}

void AwesomeSoundController::OnPhysicsStep() {
    if (AudioListener::IsPaused() || isFinished) return;
    float load = debugThrottle;
    float rpm = static_cast<float>(debugRPM);
    if (drivetrain) {
        // Half of the torque share is added to the throttle: half torque at throttle 0.6 gives
        // 0.25 + 0.6 = 0.85.
        load = drivetrain->torque / drivetrain->maxTorque * 0.5f + drivetrain->throttle;
        rpm = drivetrain->rpm;
        // Runs before the bands are set, so they already use the wobble value that a new shift has
        // reset.
        if (drivetrain->shiftTriggered) TriggerShift();
    }
    // Overrides the drivetrain's revs and load for the bands only. Shifts have been handled by
    // then and are still heard.
    if (InGameDEBUG) {
        rpm = static_cast<float>(debugRPM);
        load = debugThrottle;
    }

    for (AwesomeSound& band : engineSounds) {
        // The wobble shifts the pitch of all bands alike. Distortion costs on-load volume: with
        // both volumes at 1, a level of 0.4 leaves 0.8.
        UpdateSound(rpm, load, band.on_load_source, band.off_load_source, band.startRPM, band.endRPM, band.startFadeRPM,
                    band.endFadeRPM, band.pitchCorrection - clutchSpringStrength,
                    globalEngineVolumeFactor * band.onLoadVolume - 0.5f * globalEngineDistoriationLevel,
                    band.offLoadVolume * globalEngineVolumeFactor);
        if (!band.onDist || !band.offDist || !drivetrain) continue;
        // Uses the drivetrain's revs even when debug values drive the bands. At 6000 of 8000 rpm,
        // level 0.4 and normal time scale, the result is 0.3.
        const float level = drivetrain->rpm / drivetrain->maxRPM * globalEngineDistoriationLevel * Time::Scale();
        band.onDist->distortionLevel = Clamp01(level);
        if (distorationEnableOffLoad) band.offDist->distortionLevel = Clamp01(level);
    }
}

// Needs a drivetrain, which the caller has tested.
void AwesomeSoundController::TriggerShift() {
    if (clutchSpring != 0 && clutchSpringTime > 0 && !limitedSound) {
        // Stops a wobble still running from the last shift. Otherwise two routines would advance
        // the same timer and overwrite each other's strength.
        clutchRoutine.Stop();
        clutchSpringStrength = clutchSpringTimer = 0;
        clutchRoutine = StartRoutine(ClutchSpringEffect(), "ClutchSpringEffect");
    }
    if (gearShiftingSource) gearShiftingSource->Play();
    drivetrain->soundPlayed = true;
    // Clearing the request makes it sound once. Left set, it would restart the sound on the next
    // physics step.
    drivetrain->shiftTriggered = false;
}

Routine AwesomeSoundController::ClutchSpringEffect() {
    co_await Seconds(2 * (drivetrain ? drivetrain->shiftTime : 0));
    const float total = clutchSpringTime + 0.01f;
    while (clutchSpringTimer < total) {
        clutchSpringTimer += Time::Delta();
        // The timer is advanced before the division, so the last pass can hand over a little more
        // than 1: with a total of 0.51, a step from 0.50 to 0.52 gives about 1.02.
        clutchSpringStrength = ClutchWobble(clutchSpringTimer / total, clutchSpringTimes, clutchSpring);
        co_await NextFrame();
    }
    // Returns the bands to their normal pitch, whatever the last wobble value was.
    clutchSpringStrength = clutchSpringTimer = 0;
}

void AwesomeSoundController::OnFrame() {
    if (AudioListener::IsPaused() || isFinished) return;
    // Without an engine there is no boost, gearbox or suspension to hear; the tyres still skid.
    if (drivetrain) {
        if (availableTurbocharger) UpdateTurbocharger();
        UpdateGearbox();
    }
    if (limitedSound) return;
    if (drivetrain && (suspensionSqueezeSource || suspensionSpringHitSource)) UpdateSuspensionAndBrakes();
    UpdateSkids();
}

void AwesomeSoundController::UpdateTurbocharger() {
    const Drivetrain& engine = *drivetrain;
    const float dt = Time::Delta();
    // The rate of pressure change below divides by `dt`.
    if (dt <= 0) return;
    const float powerLoad = Clamp01(engine.currentPower / engine.maxPower) * engine.throttle;
    const float rpmLoad = Clamp01(engine.rpm / engine.maxRPM) * engine.throttle;
    const float maximum = turbochargerMaxPressure;

    turbochargerPrevPressure = turbochargerActualPressure;
    if (turbochargerActualPressure <= maximum) {
        // Filling and leaking work against each other. With a maximum of 1, a lag time of 0.5 and
        // a valve time of 2, a frame of 0.02 s at full load adds 0.04 here and loses 0.01 below.
        turbochargerActualPressure += Clamp01(powerLoad + rpmLoad) * maximum * (dt / turbochargerLagTime);
    } else {
        turbochargerActualPressure = maximum;
    }
    if (turbochargerActualPressure > 0) turbochargerActualPressure -= maximum * (dt / turbochargerValveTime);
    // A lag or valve time of zero can make the pressure infinite or NaN, and without this reset
    // NaN would carry over into every later frame.
    if (!std::isfinite(turbochargerActualPressure)) turbochargerActualPressure = 0;
    const float p = turbochargerActualPressure / maximum;

    SetVolume(turbochargerWhistleSource, p * turbochargerWhistleVolume * Time::Scale());
    SetPitch(turbochargerWhistleSource, 0.5f * p + 0.5f + rpmLoad * turbochargerWhistlePitchFactor);

    // While a blow-off is playing, its volume and pitch stay as they were at its start and no
    // second one begins.
    if (!turbochargerBlowoffSource || turbochargerBlowoffSource->IsPlaying()) return;
    SetVolume(turbochargerBlowoffSource, p * turbochargerBlowoffVolume * Time::Scale());
    SetPitch(turbochargerBlowoffSource, 0.2f * p * turbochargerBlowoffPitchCorrection + 0.8f);
    // Needs a nearly closed throttle and pressure falling faster than 0.1 a second. With the
    // throttle shut, the fall comes from the valve alone: a maximum of 1 and a valve time of 2
    // give 0.5 a second, which is enough.
    if ((turbochargerActualPressure - turbochargerPrevPressure) / dt < -0.1f && engine.throttle < 0.1f) {
        // The fuller the boost, the earlier into the hiss it starts.
        const float length = turbochargerBlowoffSound ? turbochargerBlowoffSound->Length() : 0;
        turbochargerBlowoffSource->Play();
        // `p` still holds the pressure from before the reset below. At 0.75 a clip of 2 s starts
        // at 0.25 * 2 * 0.8 = 0.4 s.
        turbochargerBlowoffSource->SetPlaybackTime(Clamp01(1 - p) * length * 0.8f);
        // Empties the boost, so it has to build up again before another blow-off.
        turbochargerActualPressure = turbochargerPrevPressure = 0;
    }
}

void AwesomeSoundController::UpdateGearbox() {
    const Drivetrain& engine = *drivetrain;
    if (gearboxSoundOnSource && gearboxSoundOffSource) {
        // At a `velo` of 100 this is 0.5, which gives a pitch of 1.5 times the correction. The
        // throttle shares the volume between the two loops.
        const float a = engine.velo / 200;
        SetVolume(gearboxSoundOnSource, a * gearboxSoundOnVolume * engine.throttle);
        SetVolume(gearboxSoundOffSource, a * gearboxSoundOffVolume * (1 - engine.throttle));
        SetPitch(gearboxSoundOnSource, (a + 1) * gearboxSoundPitchCorrection);
        SetPitch(gearboxSoundOffSource, (a + 1) * gearboxSoundPitchCorrection);
    }
    if (!reverseGearboxSource) return;
    if (engine.gear == 0) {
        // At 3000 rpm, with a minimum of 1000 and a maximum of 8000, this is 0.25. In other gears
        // the loop is muted, not stopped, so it is ready when gear 0 returns.
        const float r = (engine.rpm - engine.minRPM) / engine.maxRPM;
        SetVolume(reverseGearboxSource, r * reverseGearboxSoundVolume * Time::Scale());
        SetPitch(reverseGearboxSource, (r + 1) * reverseGearboxSoundPitchCorrection);
    } else {
        SetVolume(reverseGearboxSource, 0);
        SetPitch(reverseGearboxSource, 1);
    }
}

// Needs a drivetrain, which `OnFrame` tests first.
void AwesomeSoundController::UpdateSuspensionAndBrakes() {
    const Drivetrain& engine = *drivetrain;
    const std::vector<Ref<Wheel>> wheels = axles ? axles->allWheels : std::vector<Ref<Wheel>>();
    // Both stay zero off the ground, which silences the squeeze and prevents a spring hit. Only
    // the sign of `over` matters: it decides whether a hit sounds, not how loudly.
    float sum = 0, over = 0;
    if (engine.OnGround()) {
        for (const Ref<Wheel>& wheel : wheels) {
            if (!wheel) continue;
            sum += wheel->normalVelocity;
            over += 0.75f * wheel->overTravel;
        }
    }
    if (suspensionSqueezeSource) {
        if (!suspensionSqueezeSource->IsPlaying()) suspensionSqueezeSource->Play();
        const float a = wheels.empty() ? 0 : sum / static_cast<float>(wheels.size());
        // Squaring makes both directions of travel sound alike and softens small movements:
        // averages of 0.5 and -0.5 both give 0.25.
        SetVolume(suspensionSqueezeSource, Clamp01(a * a) * suspensionSqueezeVolume * Time::Scale());
        SetPitch(suspensionSqueezeSource, Clamp01(a * a) * suspensionSqueezePitchCorrection);
    }
    if (suspensionSpringHitSource && over > 0 && !suspensionSpringHitSource->IsPlaying()) {
        SetVolume(suspensionSpringHitSource, Clamp01(sum) * suspensionSpringHitVolume * Time::Scale());
        SetPitch(suspensionSpringHitSource, sum * suspensionSpringHitPitchCorrection + 0.5f);
        suspensionSpringHitSource->Play();
    }
    if (!brakeNoiseSound || !axles) return;
    float strength = 0;
    if (carController && carController->brake > 0 && engine.velo > 1) {
        // The noise builds up while braking, at a rate set by the front axle. Off the brake the
        // strength drops to 0 at once, but the timer falls only by `velo` / 100 a second, so
        // braking again soon carries on from what is left.
        brakeNoiseTimer += Time::Delta() * (axles->frontAxle.brakeFrictionTorque / axles->frontAxle.suspensionRate);
        strength = brakeNoiseTimer;
    } else {
        brakeNoiseTimer += Time::Delta() * (engine.velo / -100);
    }
    brakeNoiseStrength = strength;
    brakeNoiseTimer = Clamp01(brakeNoiseTimer);
    SetVolume(brakeNoiseSource, Clamp01(strength * strength) * brakeNoiseVolume * Time::Scale());
    SetPitch(brakeNoiseSource, brakeNoisePitchCorrection);
}

void AwesomeSoundController::UpdateSkids() {
    if (!axles) return;
    const std::vector<Ref<Wheel>>& wheels = axles->allWheels;
    for (size_t i = 0; i < skidSources.size() && i < wheels.size(); ++i) {
        if (!skidSources[i] || !wheels[i]) continue;
        const Wheel& wheel = *wheels[i];
        // A wheel at half its suspension travel gets half the correction plus 0.5.
        SetPitch(skidSources[i], wheel.compression / wheel.suspensionTravel * skidPitchCorrection + 0.5f);
        const float volume = Clamp(std::abs(wheel.slipVelo) * 0.01f, 0.0f, skidVolume) * Time::Scale();
        // Cuts faint skids to silence. A slip of 30 gives 0.3 at normal time scale, if
        // `skidVolume` allows it, while a slip of 1 or less gives 0.
        SetVolume(skidSources[i], volume <= 0.01f ? 0 : volume);
    }
}

void AwesomeSoundController::OnCollisionEnter(const Collision& contact) {
    const std::optional<float> strength = ContactStrength(contact);
    if (!strength) return;
    // Each crash takes one of its clips at random.
    if (*strength > 0.9f && crashHiSpeedSoundSource && !crashHiSpeedSoundSource->IsPlaying()) {
        // The clip is changed only while the source is idle, so a crash that is still sounding is
        // not cut off.
        crashHiSpeedSoundSource->SetClip(PickOne(crashHiSpeedSounds));
        PlayContactSound(crashHiSpeedSoundSource, *strength * crashHiSpeedVolume);
    }
    // Has no upper limit on strength: a hard crash plays this clip along with the high-speed one.
    if (crashLowSpeedSoundSource && !crashLowSpeedSoundSource->IsPlaying()) {
        crashLowSpeedSoundSource->SetClip(PickOne(crashLowSpeedSounds));
        PlayContactSound(crashLowSpeedSoundSource, *strength * crashLowSpeedVolume);
    }
    // The reduced sound set has no scrape.
    PlayContactSound(crashScrapeSoundSource, SetScrapeNoiseVolume(contact, 1, crashScrapeVolume));
}

void AwesomeSoundController::OnCollisionStay(const Collision& contact) {
    KeepScraping(crashScrapeSoundSource, contact, crashScrapeVolume);
}

// The scrape loops: left at its last volume when the contact ends, it would go on sounding clear of the wall.
void AwesomeSoundController::OnCollisionExit(const Collision&) { StopScraping(crashScrapeSoundSource); }

void AwesomeSoundController::Finish() {
    // Without the flag, the next frame could start the suspension loop again, since that update
    // replays it whenever it is not playing.
    isFinished = true;
    StopAll();
}

// The engine, gearbox and skid loops are started only at creation, so they stay silent after this.
void AwesomeSoundController::StopAll() {
    for (const Ref<AudioSource>& source : sources) Stop(source);
}

// The sources and filters of a band are not listed, because the first frame creates them.
REGISTER(AwesomeSound) {
    FIELDS(onLoad, offLoad, startFadeRPM, startRPM, endRPM, endFadeRPM, pitchCorrection, onLoadVolume, offLoadVolume);
}

REGISTER(AwesomeSoundController, Component) {
    FIELDS(InGameDEBUG, debugThrottle, debugRPM, createDefault, use3DSounds, limitedSound,
           globalEngineStartPitchCorrection, globalEngineVolumeFactor, globalEnginePitchCorrectionFactor,
           globalEngineDistoriationLevel, distorationEnableOffLoad, engineSounds);
    FIELDS(availableTurbocharger, turbochargerBlowoffSound, turbochargerBlowoffVolume,
           turbochargerBlowoffPitchCorrection, turbochargerWhistleSound, turbochargerWhistleVolume,
           turbochargerWhistlePitchFactor, turbochargerLagTime, turbochargerValveTime, turbochargerMaxPressure);
    FIELDS(gearboxSoundOn, gearboxSoundOff, gearboxSoundOnVolume, gearboxSoundOffVolume, gearboxSoundPitchCorrection,
           gearShiftingSound, gearShiftingVolume, reverseGearboxSound, reverseGearboxSoundVolume,
           reverseGearboxSoundPitchCorrection, clutchSpring, clutchSpringTime, clutchSpringTimes);
    FIELDS(crashHiSpeedSounds, crashHiSpeedVolume, crashLowSpeedSounds, crashLowSpeedVolume, crashScrapeSound,
           crashScrapeVolume, skidSound, skidVolume, skidPitchCorrection, brakeNoiseSound, brakeNoiseVolume,
           brakeNoisePitchCorrection, suspensionSqueezeSound, suspensionSqueezeVolume, suspensionSqueezePitchCorrection,
           suspensionSpringHitSound, suspensionSpringHitVolume, suspensionSpringHitPitchCorrection);
    FIELDS(objectPassingSound, objectPassingMask, objectPassingVolume, objectPassingPitchCorrection,
           objectPassingThreshold);
    type.Field("turbochargerActualPressure", &AwesomeSoundController::turbochargerActualPressure, Use::None)
        .Field("clutchSpringStrength", &AwesomeSoundController::clutchSpringStrength, Use::None)
        .Probe("isFinished", &AwesomeSoundController::IsFinished);
    METHODS(Finish);
}

}  // namespace game
