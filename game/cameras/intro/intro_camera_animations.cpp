/*
 * Runs the camera's intro flight and the glide back as routines that move the angles, distance and
 * offset of the outside camera. Loading a vehicle prepares the flight and puts the camera at its
 * start, loading the level sets it going, and the start of the game ends it and begins the glide
 * back. Both glides end at the same stored view and share the camera's damping and obstacle check,
 * so each Finish method clears its running flag first and then puts these back. A change of view,
 * a restart or the end of the game stops both.
 */
#include "game/cameras/intro/intro_camera_animations.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/obstacles_check.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/rewind/crash_handling.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

constexpr float kFlightDistanceMax = 200;
constexpr float kFlightDampening = 0.5f;
constexpr float kFlightTighteningRate = 0.2f;
constexpr float kTightEnough = 10;  ///< A damping from which the rest is restored in one step.
constexpr float kPausedPollSeconds = 0.2f;
constexpr float kLingerSeconds = 0.1f;

const std::string& LoadedLevelName() { return GameSettings::Instance().loadedLevelSettings.LevelName(); }

const CarCameraSettings& VehicleCameraSettings() {
    return VehicleSettingsManager::Instance().CurrentVehicleSettings().cameraSettings;
}

// A time scale of zero counts as well, since a glide gains nothing from steps without time.
bool IsFrozen() { return GameManager::Instance()->IsPaused() || Time::Scale() == 0; }

/// One channel of a glide: its share of the way so far, which passes 1 when it has arrived.
struct Progress {
    float value = 0;
    bool IsDone() const { return value > 1; }
};

/// Each axis on its own.
Vector3 SmoothStepEach(const Vector3& from, const Vector3& to, float progress) {
    return {SmoothStep(from.x, to.x, progress), SmoothStep(from.y, to.y, progress), SmoothStep(from.z, to.z, progress)};
}

/// A channel that the flight does not animate starts where it ends, and counts as done from the first step.
constexpr float kNotAnimated = 2;

// Zero means that the level leaves the value to the flight, so a level cannot ask for a start at
// exactly zero. Speeds and enabled flags stay the flight's own, so a start given for a channel
// that is not enabled has no effect.
void ApplyLevelStart(const levels::LevelSettings& level, IntroCameraAnimData& flight) {
    if (level.yawAngleStart != 0) flight.yawAngleStart = level.yawAngleStart;
    if (level.pitchAngleStart != 0) flight.pitchAngleStart = level.pitchAngleStart;
    if (level.distanceStart != 0) flight.distanceStart = level.distanceStart;
    const Vector3 offset = level.targetOffsetStart.Position();
    if (offset != Vector3::Zero()) flight.targetOffsetStart.SetPosition(offset);
}

}  // namespace

Ref<IntroCameraAnimations> IntroCameraAnimations::Instance() { return SceneSingleton<IntroCameraAnimations>(); }

// Not at creation: the camera manager must hear of a new vehicle first, to be waiting for the end of the flight.
void IntroCameraAnimations::OnFirstFrame() {
    introAnim_ = std::make_shared<IntroCameraAnimData>();
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    cam_ = cameras.CarCamera();
    // Read before any flight slackens the damping, because every later restore goes back to this
    // value.
    camPosDampeningDef_ = cam_->targetPositionDampening;
    cameras.CameraPositionChanged.Subscribe(this, &IntroCameraAnimations::HandleCameraPositionChanged);

    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelPreload.Subscribe(this, &IntroCameraAnimations::StopAllAnimations);
        session.GameRestart.Subscribe(this, &IntroCameraAnimations::StopAllAnimations);
        session.VehicleLoaded.Subscribe(this, &IntroCameraAnimations::HandleVehicleLoaded);
        session.LevelLoaded.Subscribe(this, &IntroCameraAnimations::HandleLevelLoaded);
        session.GameStarted.Subscribe(this, &IntroCameraAnimations::HandleGameStarted);
    });
    if (const Ref<CrashHandling> arbiter = CrashHandling::Instance()) {
        arbiter->ShouldGameEnd.Subscribe(this, [this](CrashHandlingResult result) {
            if (result == CrashHandlingResult::EndGame) StopAllAnimations();
        });
    }
}

bool IntroCameraAnimations::ShouldShowIntro() const {
    // The stored name is empty until a level has loaded, so the first level gets its flight even
    // with the option on.
    return !disableIntroAfterRestart || lastLoadedLevel_ != LoadedLevelName();
}

bool IntroCameraAnimations::LevelHasFlight() const {
    return ShouldShowIntro() && GameManager::Instance()->CurrentLevelSettings().enableIntroCameraAnim;
}

void IntroCameraAnimations::HandleVehicleLoaded() {
    if (!cam_) cam_ = CameraSettingsManager::Instance().CarCamera();
    WidenLimits();
    // Both glides read this as their end, so it has to be taken anew for the vehicle before either
    // starts.
    setting_ = VehicleCameraSettings().GetFirstOrDefaultOutsideCameraSetting(RelativeCameraPosition::Back);
    if (LevelHasFlight()) {
        LoadAnimData(GameManager::Instance()->CurrentLevelSettings().lastSelectedIntroCameraAnimation);
        if (introAnim_) {
            // A routine that still waits for a target is left to finish rather than joined by a
            // second one.
            if (!loadingAnimation_.IsRunning()) loadingAnimation_ = StartRoutine(LoadAnimation(), "LoadAnimation");
            return;
        }
        // A flight that is missing is announced as ended all the same: the camera manager waits for that to wire the
        // view buttons and fit the camera to the vehicle, which would otherwise stay dead and at the flight's limits
        // for the whole level.
    }
    ResetCamera();
    cam_->SetInPlaceImmediately();
    IntroCameraAnimationFinished.Raise();
}

void IntroCameraAnimations::HandleLevelLoaded() {
    if (LevelHasFlight()) {
        // Noted here and not when the vehicle loads: with the option on, noting it earlier would
        // make LevelHasFlight answer false by now, and the prepared flight would never start.
        lastLoadedLevel_ = LoadedLevelName();
        StartIntroCameraAnimation();
    } else if (!GameManager::Instance()->CurrentLevelSettings().enableIntroCameraAnim) {
        lastLoadedLevel_ = LoadedLevelName();
    }
}

void IntroCameraAnimations::HandleGameStarted() {
    RestorePositionDampening();
    // Both glides are ended before a new return starts, so that two routines never write the same
    // camera values.
    FinishIntroCameraAnimation();
    FinishBackToDefaultAnimation();
    // A player who looks from the front keeps that view. There is no glide then, so the check and
    // the damping are put back directly.
    if (CameraSettingsManager::Instance().CurrentCameraPosition() != RelativeCameraPosition::Front) {
        StartRoutine(BackToDefaultAnimation(), "BackToDefaultAnimation");
    } else {
        EnableObstaclesCheck(true);
        cam_->targetPositionDampening = camPosDampeningDef_;
    }
}

void IntroCameraAnimations::HandleCameraPositionChanged() {
    const Ref<GameManager> session = GameManager::Instance();
    // Changes of view while the level is still loading are part of setting the camera up, and must
    // not end a flight that has yet to start.
    if (session && session->IsLevelLoaded()) StopAllAnimations();
}

void IntroCameraAnimations::LoadAnimData(const std::string& anim) {
    cam_->target = CameraSettingsManager::Instance().SelectCameraTarget(CameraTarget::SensorCenter);
    // Cleared before the name is looked up, so that a missing flight leaves null and not the
    // flight of an earlier level.
    introAnim_ = nullptr;
    if (std::ranges::count(IntroCameraAnimDataManager::GetAnimList(), anim) == 0) {
        return Log::Warning(
            "{}  is Missing   <<<<<<<<<<<<<<<<<   Intro camera animation saved in level: {}    doesn't exist !! "
            ">>>>>>>>>>>>>>>>> ",
            anim, LoadedLevelName());
    }
    introAnim_ = IntroCameraAnimDataManager::Instance().LoadAnim(anim);
    const levels::LevelSettings& level = GameManager::Instance()->CurrentLevelSettings();
    if (introAnim_ && level.enableOverwriteCameraAnimData) ApplyLevelStart(level, *introAnim_);
}

void IntroCameraAnimations::WidenLimits() {
    // A flight may start nearer or farther away than the vehicle's own limits allow. The limits
    // are widened again before the camera is placed and before the flight runs, in case they were
    // set in between.
    cam_->distanceMin = 0;
    cam_->distanceMax = kFlightDistanceMax;
}

Routine IntroCameraAnimations::LoadAnimation() {
    while (!cam_->target) co_await NextFrame();
    WidenLimits();
    const IntroCameraAnimData& flight = *introAnim_;
    cam_->yawAngle = flight.yawAnimEnable ? flight.yawAngleStart : 0;
    cam_->pitchAngle = flight.pitchAnimEnable ? flight.pitchAngleStart : setting_.pitchAngle;
    cam_->SetDistance(flight.distanceAnimEnable ? flight.distanceStart : setting_.distance);
    cam_->targetOffset_2 = flight.targetOffsetAnimEnable ? flight.targetOffsetStart.Position() : Vector3::Zero();
    // Comes last, so that the camera jumps to the start values set above instead of trailing
    // towards them.
    cam_->SetInPlaceImmediately();
}

void IntroCameraAnimations::StartIntroCameraAnimation() {
    if (introCameraAnimationRunning_ || !introAnim_) {
        return CameraSettingsManager::Instance().SetCameraPosition(RelativeCameraPosition::Back);
    }
    StartRoutine(IntroCameraAnimationCor(), "IntroCameraAnimationCor");
}

Routine IntroCameraAnimations::IntroCameraAnimationCor() {
    // Stays off for the whole flight; FinishIntroCameraAnimation switches it on again.
    EnableObstaclesCheck(false);
    introCameraAnimationRunning_ = true;
    IntroCameraAnimationStarted.Raise();
    Progress yaw, pitch, distance, offset;
    cam_->targetPositionDampening = kFlightDampening;
    WidenLimits();
    const Vector3 offsetStart = cam_->targetOffset_2;
    // A copy, so that loading another flight or clearing introAnim_ cannot change or pull away the
    // one in progress.
    const IntroCameraAnimData flight = *introAnim_;

    const auto glide = [this](Progress& progress, bool isAnimated, float speed, float& value, float from, float to) {
        if (!isAnimated) {
            progress.value = kNotAnimated;
            return;
        }
        // At a speed of 0.25 and steps of 0.02 seconds the share grows by 0.005 a step, so the
        // channel arrives after about 200 steps, or four seconds.
        progress.value += dt_ * speed;
        value = SmoothStep(from, to, progress.value);
    };
    while (true) {
        while (IsFrozen()) co_await RealSeconds(kPausedPollSeconds);
        co_await EndOfFrame();
        dt_ = Time::Delta();
        glide(yaw, flight.yawAnimEnable, flight.yawSpeed, cam_->yawAngle, flight.yawAngleStart, setting_.yawAngle);
        glide(pitch, flight.pitchAnimEnable, flight.pitchSpeed, cam_->pitchAngle, flight.pitchAngleStart,
              setting_.pitchAngle);
        glide(distance, flight.distanceAnimEnable, flight.distanceSpeed, cam_->distance, flight.distanceStart,
              setting_.distance);
        if (flight.targetOffsetAnimEnable) {
            offset.value += dt_ * flight.targetOffsetSpeed;
            cam_->targetOffset_2 = SmoothStepEach(offsetStart, Vector3::Zero(), offset.value);
            float& dampening = cam_->targetPositionDampening;
            // Starts from the current damping at each step, so the trailing tightens bit by bit.
            // Whatever is left at the end is made up by FinishIntroCameraAnimation.
            dampening = SmoothStep(dampening, camPosDampeningDef_, dt_ * kFlightTighteningRate);
            // An animated offset holds the flight open: the other channels are not even asked
            // until it has arrived.
            if (!offset.IsDone()) continue;
        } else {
            offset.value = kNotAnimated;
        }
        if (distance.IsDone() && yaw.IsDone() && pitch.IsDone()) break;
    }
    co_await RealSeconds(kLingerSeconds);
    // Must stay the last step, since it stops this very routine by name.
    FinishIntroCameraAnimation();
}

void IntroCameraAnimations::FinishIntroCameraAnimation() {
    if (!introCameraAnimationRunning_) return;
    // Cleared before the event and the reset: a reset can come back here through
    // HandleCameraPositionChanged, and would otherwise announce the end twice.
    introCameraAnimationRunning_ = false;
    StopRoutine("IntroCameraAnimationCor");
    IntroCameraAnimationFinished.Raise();
    // The view is reset only when the camera is already about straight behind. A yaw of 0.4 rounds
    // to 0 and is reset, while a flight cut short at 30 degrees keeps its angle, from which the
    // glide back can start.
    if (Round(cam_->yawAngle) == 0) ResetCamera();
    EnableObstaclesCheck(true);
    cam_->targetPositionDampening = camPosDampeningDef_;
    // Takes back the wide limit of the flight for that of the current vehicle.
    cam_->distanceMax = VehicleCameraSettings().outsideMaxDistance;
}

Routine IntroCameraAnimations::BackToDefaultAnimation() {
    backToDefaultAnimationRunning_ = true;
    Progress yaw, pitch, distance, offset;
    // The starts are taken from the camera as it stands, not from the flight, so the return is
    // smooth from wherever a flight was cut off.
    const float yawStart = cam_->yawAngle;
    const float pitchStart = cam_->pitchAngle;
    const float distanceStart = cam_->distance;
    const Vector3 offsetStart = cam_->targetOffset_2;
    // The flight's own offset speed is added on top when one is loaded; without one, goBackOffset
    // alone counts.
    const float offsetSpeed = goBackOffset + (introAnim_ ? introAnim_->targetOffsetSpeed : 0);

    const auto glide = [this](Progress& progress, float speed, float& value, float from, float to) {
        // A channel that has arrived is no longer written, which leaves it free to be moved while
        // the routine still runs. At the default speed of 4 and steps of 0.02 seconds a share
        // grows by 0.08, so it arrives with the thirteenth step, at 1.04.
        if (progress.IsDone()) return;
        progress.value += dt_ * speed;
        value = SmoothStep(from, to, progress.value);
    };
    while (backToDefaultAnimationRunning_) {
        dt_ = Time::Delta();
        glide(yaw, goBackYaw, cam_->yawAngle, yawStart, setting_.yawAngle);
        glide(pitch, goBackPitch, cam_->pitchAngle, pitchStart, setting_.pitchAngle);
        glide(distance, goBackDistance, cam_->distance, distanceStart, setting_.distance);
        // The offset's share grows only while there is an offset left, so a return without one never ends by
        // itself: it holds the view, as it has come back, until something stops it.
        if (cam_->targetOffset_2 != Vector3::Zero()) {
            offset.value += dt_ * offsetSpeed;
            cam_->targetOffset_2 = SmoothStepEach(offsetStart, Vector3::Zero(), offset.value);
        }
        if (yaw.value >= 1 && pitch.value >= 1 && distance.value >= 1 && offset.value >= 1) {
            FinishBackToDefaultAnimation();
            co_return;
        }
        co_await EndOfFrame();
        if (GameManager::Instance()->IsPaused()) co_await EndOfFrame();
        EnableObstaclesCheck(true);
        cam_->targetPositionDampening = camPosDampeningDef_;
    }
}

void IntroCameraAnimations::FinishBackToDefaultAnimation() {
    if (!backToDefaultAnimationRunning_) return;
    // Marked stopped first: the reset announces a change of view, which leads back here.
    backToDefaultAnimationRunning_ = false;
    StopRoutine("BackToDefaultAnimation");
    // Not in the cabin: the reset switches its view button on, which would throw the player out of the cabin that
    // they have just asked for (a change to the cabin is what stops the return).
    if (CameraSettingsManager::Instance().CurrentCamType() != CameraType::Cabin) ResetCamera();
    EnableObstaclesCheck(true);
}

void IntroCameraAnimations::StopAllAnimations() {
    // There is no camera before the first frame or the first vehicle, and so nothing to stop.
    if (!cam_) return;
    // Damping and offset are put back whether or not a glide is running, and before the Finish
    // methods, which do nothing when theirs is not.
    cam_->targetPositionDampening = camPosDampeningDef_;
    cam_->targetOffset_2 = Vector3::Zero();
    FinishIntroCameraAnimation();
    FinishBackToDefaultAnimation();
    EnableObstaclesCheck(true);
}

void IntroCameraAnimations::RestorePositionDampening() {
    if (!restorePositionDampeningCor_.IsRunning()) {
        restorePositionDampeningCor_ = StartRoutine(RestorePositionDampeningCor(), "RestorePositionDampeningCor");
    }
}

Routine IntroCameraAnimations::RestorePositionDampeningCor() {
    while (true) {
        dt_ = Time::Delta();
        float& dampening = cam_->targetPositionDampening;
        // Aims one above the camera's own damping, because easing towards the value itself would
        // slow to a crawl just short of it. With a damping of 15 the loop ends once 10 is passed
        // and the rest is set in one step; with a damping of 8 it aims at 9 and ends on reaching
        // 8.
        dampening = SmoothStep(dampening, camPosDampeningDef_ + 1, dt_ * restorePositionDampeningSpeed);
        co_await NextFrame();
        if (cam_->targetPositionDampening > kTightEnough || cam_->targetPositionDampening >= camPosDampeningDef_) {
            break;
        }
    }
    cam_->targetPositionDampening = camPosDampeningDef_;
}

void IntroCameraAnimations::ResetCamera() {
    CameraSettingsManager::Instance().SetOutsideCameraPosition(RelativeCameraPosition::Back);
}

void IntroCameraAnimations::EnableObstaclesCheck(bool enabled) {
    // The check sits on the camera's own object and may be absent, in which case there is nothing
    // to switch.
    if (const Ref<ObstaclesCheck> check = cam_->Owner().Get<ObstaclesCheck>()) check->SetEnabled(enabled);
}

REGISTER(IntroCameraAnimations, Component) {
    FIELDS(disableIntroAfterRestart, goBackYaw, goBackPitch, goBackDistance, goBackOffset,
           restorePositionDampeningSpeed);
    type.Probe("isFlying", &IntroCameraAnimations::IsFlying);
}

}  // namespace game
