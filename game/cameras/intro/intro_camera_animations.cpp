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

bool IsFrozen() { return GameManager::Instance()->IsPaused() || Time::Scale() == 0; }

/// Eases one of the camera's values from where it is now to another.
template <class Value>
class Glide {
public:
    Glide(Value CarCameras::*channel, const CarCameras& camera, Value to, float speed, bool isEnabled = true)
        : channel_(channel), from_(camera.*channel), to_(to), speed_(speed), isEnabled_(isEnabled) {}

    void Advance(CarCameras& camera) {
        if (IsDone()) return;
        progress_ += Time::Delta() * speed_;
        camera.*channel_ = Lerp(from_, to_, SmoothStep(0, 1, progress_));
    }

    bool IsDone() const { return !isEnabled_ || progress_ > 1; }

private:
    Value CarCameras::*channel_;
    Value from_, to_;
    float speed_;
    bool isEnabled_;
    float progress_ = 0;
};

struct Glides {
    Glide<float> yaw, pitch, distance;
    Glide<Vector3> offset;

    void Advance(CarCameras& camera) {
        yaw.Advance(camera);
        pitch.Advance(camera);
        distance.Advance(camera);
        offset.Advance(camera);
    }

    bool IsDone() const { return yaw.IsDone() && pitch.IsDone() && distance.IsDone() && offset.IsDone(); }
};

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
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    cam_ = cameras.CarCamera();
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
    return !disableIntroAfterRestart || lastLoadedLevel_ != LoadedLevelName();
}

bool IntroCameraAnimations::LevelHasFlight() const {
    return ShouldShowIntro() && GameManager::Instance()->CurrentLevelSettings().enableIntroCameraAnim;
}

void IntroCameraAnimations::HandleVehicleLoaded() {
    // A flying level brings a rig of its own.
    cam_ = CameraSettingsManager::Instance().CarCamera();
    WidenLimits();
    setting_ = VehicleCameraSettings().GetFirstOrDefaultOutsideCameraSetting(RelativeCameraPosition::Back);
    introAnim_ = nullptr;
    if (LevelHasFlight()) {
        LoadAnimData(GameManager::Instance()->CurrentLevelSettings().lastSelectedIntroCameraAnimation);
    }
    if (introAnim_) return PlaceAtStart();

    // Raised before the reset: the camera manager wires its position buttons on it, so the reset finds Back's.
    IntroCameraAnimationFinished.Raise();
    ResetCamera();
    cam_->SetInPlaceImmediately();
}

void IntroCameraAnimations::HandleLevelLoaded() {
    if (LevelHasFlight()) StartIntroCameraAnimation();
    lastLoadedLevel_ = LoadedLevelName();
}

void IntroCameraAnimations::HandleGameStarted() {
    RestorePositionDampening();
    FinishIntroCameraAnimation();
    FinishBackToDefaultAnimation();
    EnableObstaclesCheck(true);
    if (CameraSettingsManager::Instance().CurrentCameraPosition() == RelativeCameraPosition::Front) {
        cam_->targetPositionDampening = camPosDampeningDef_;
    } else {
        backToDefault_ = StartRoutine(BackToDefaultAnimation());
    }
}

void IntroCameraAnimations::HandleCameraPositionChanged() {
    const Ref<GameManager> session = GameManager::Instance();
    if (session && session->IsLevelLoaded()) StopAllAnimations();
}

void IntroCameraAnimations::LoadAnimData(const std::string& anim) {
    cam_->target = CameraSettingsManager::Instance().SelectCameraTarget(CameraTarget::SensorCenter);
    const bool isListed = std::ranges::count(IntroCameraAnimDataManager::GetAnimList(), anim) > 0;
    introAnim_ = isListed ? IntroCameraAnimDataManager::Instance().LoadAnim(anim) : nullptr;
    if (!introAnim_) {
        return Log::Warning(
            "{}  is Missing   <<<<<<<<<<<<<<<<<   Intro camera animation saved in level: {}    doesn't exist !! "
            ">>>>>>>>>>>>>>>>> ",
            anim, LoadedLevelName());
    }
    const levels::LevelSettings& level = GameManager::Instance()->CurrentLevelSettings();
    if (level.enableOverwriteCameraAnimData) ApplyLevelStart(level, *introAnim_);
}

void IntroCameraAnimations::WidenLimits() {
    cam_->distanceMin = 0;
    cam_->distanceMax = kFlightDistanceMax;
}

void IntroCameraAnimations::PlaceAtStart() {
    const IntroCameraAnimData& flight = *introAnim_;
    // Off from here, or a roof between the vehicle and the start would shorten the flight before it begins.
    EnableObstaclesCheck(false);
    WidenLimits();
    cam_->yawAngle = flight.yawAnimEnable ? flight.yawAngleStart : 0;
    cam_->pitchAngle = flight.pitchAnimEnable ? flight.pitchAngleStart : setting_.pitchAngle;
    cam_->SetDistance(flight.distanceAnimEnable ? flight.distanceStart : setting_.distance);
    cam_->targetOffset_2 = flight.targetOffsetAnimEnable ? flight.targetOffsetStart.Position() : Vector3::Zero();
    cam_->SetInPlaceImmediately();
}

void IntroCameraAnimations::StartIntroCameraAnimation() {
    if (IsFlying() || !introAnim_) {
        return CameraSettingsManager::Instance().SetCameraPosition(RelativeCameraPosition::Back);
    }
    EnableObstaclesCheck(false);
    cam_->targetPositionDampening = kFlightDampening;
    WidenLimits();
    flight_ = StartRoutine(IntroCameraAnimationCor());
    IntroCameraAnimationStarted.Raise();
}

Routine IntroCameraAnimations::IntroCameraAnimationCor() {
    const IntroCameraAnimData flight = *introAnim_;
    Glides glides{
        {&CarCameras::yawAngle, *cam_, setting_.yawAngle, flight.yawSpeed, flight.yawAnimEnable},
        {&CarCameras::pitchAngle, *cam_, setting_.pitchAngle, flight.pitchSpeed, flight.pitchAnimEnable},
        {&CarCameras::distance, *cam_, setting_.distance, flight.distanceSpeed, flight.distanceAnimEnable},
        {&CarCameras::targetOffset_2, *cam_, {}, flight.targetOffsetSpeed, flight.targetOffsetAnimEnable},
    };
    do {
        while (IsFrozen()) co_await RealSeconds(kPausedPollSeconds);
        co_await EndOfFrame();
        glides.Advance(*cam_);
        if (flight.targetOffsetAnimEnable) {
            float& dampening = cam_->targetPositionDampening;
            dampening = SmoothStep(dampening, camPosDampeningDef_, Time::Delta() * kFlightTighteningRate);
        }
    } while (!glides.IsDone());
    co_await RealSeconds(kLingerSeconds);
    FinishIntroCameraAnimation();
}

void IntroCameraAnimations::FinishIntroCameraAnimation() {
    if (!IsFlying()) return;
    std::exchange(flight_, {}).Stop();
    IntroCameraAnimationFinished.Raise();
    if (Round(cam_->yawAngle) == 0) ResetCamera();
    EnableObstaclesCheck(true);
    cam_->targetPositionDampening = camPosDampeningDef_;
    cam_->distanceMax = VehicleCameraSettings().outsideMaxDistance;
}

Routine IntroCameraAnimations::BackToDefaultAnimation() {
    // A zero offset counts as taken back, so the return also ends, with the reset, when there is none.
    const float offsetSpeed = goBackOffset + (introAnim_ ? introAnim_->targetOffsetSpeed : 0);
    Glides glides{
        {&CarCameras::yawAngle, *cam_, setting_.yawAngle, goBackYaw},
        {&CarCameras::pitchAngle, *cam_, setting_.pitchAngle, goBackPitch},
        {&CarCameras::distance, *cam_, setting_.distance, goBackDistance},
        {&CarCameras::targetOffset_2, *cam_, {}, offsetSpeed},
    };
    for (glides.Advance(*cam_); !glides.IsDone(); glides.Advance(*cam_)) {
        co_await EndOfFrame();
        cam_->targetPositionDampening = camPosDampeningDef_;
    }
    FinishBackToDefaultAnimation();
}

void IntroCameraAnimations::FinishBackToDefaultAnimation() {
    if (!backToDefault_.IsRunning()) return;
    // Stopped first: the reset announces a change of view, which leads back here.
    std::exchange(backToDefault_, {}).Stop();
    // The reset would also throw the player out of the cabin.
    if (CameraSettingsManager::Instance().CurrentCamType() != CameraType::Cabin) ResetCamera();
    EnableObstaclesCheck(true);
}

void IntroCameraAnimations::StopAllAnimations() {
    if (!cam_) return;
    cam_->targetPositionDampening = camPosDampeningDef_;
    cam_->targetOffset_2 = Vector3::Zero();
    FinishIntroCameraAnimation();
    FinishBackToDefaultAnimation();
    EnableObstaclesCheck(true);
}

void IntroCameraAnimations::RestorePositionDampening() {
    if (!restoreDampening_.IsRunning()) restoreDampening_ = StartRoutine(RestorePositionDampeningCor());
}

Routine IntroCameraAnimations::RestorePositionDampeningCor() {
    do {
        float& dampening = cam_->targetPositionDampening;
        dampening = SmoothStep(dampening, camPosDampeningDef_ + 1, Time::Delta() * restorePositionDampeningSpeed);
        co_await NextFrame();
    } while (cam_->targetPositionDampening <= kTightEnough && cam_->targetPositionDampening < camPosDampeningDef_);
    cam_->targetPositionDampening = camPosDampeningDef_;
}

void IntroCameraAnimations::ResetCamera() {
    CameraSettingsManager::Instance().SetOutsideCameraPosition(RelativeCameraPosition::Back);
}

void IntroCameraAnimations::EnableObstaclesCheck(bool enabled) {
    if (const Ref<ObstaclesCheck> check = cam_->Owner().Get<ObstaclesCheck>()) check->SetEnabled(enabled);
}

REGISTER(IntroCameraAnimations, Component) {
    FIELDS(disableIntroAfterRestart, goBackYaw, goBackPitch, goBackDistance, goBackOffset,
           restorePositionDampeningSpeed);
    type.Probe("isFlying", &IntroCameraAnimations::IsFlying);
}

}  // namespace game
