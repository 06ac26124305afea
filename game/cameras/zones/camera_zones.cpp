#include "game/cameras/zones/camera_zones.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/session/game_manager.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// How long the camera alone has to be in or out before that counts. The new limits may well move it across the edge.
constexpr float kSettleSeconds = 0.5f;

constexpr std::pair<const char*, float CameraSettingsCollider::*> kStoredLimits[] = {
    {"heightMax", &CameraSettingsCollider::heightMax},
    {"pitchAngleMin", &CameraSettingsCollider::pitchAngleMin},
    {"pitchAngleMax", &CameraSettingsCollider::pitchAngleMax},
    {"distanceMax", &CameraSettingsCollider::distanceMax},
};

/// Shared by all mode zones.
struct ModeZones {
    std::optional<CameraMode> cameraModeDefault;  ///< Noted once a run.
    int activeTriggersCount = 0;
};
RunLocal<ModeZones> modeZones;

}  // namespace

void CameraSettingsCollider::OnCreate() {
    NestedLevelElement::OnCreate();
    vehicleLayer_ = Layers::Require("Vehicle");
    cameraLayer_ = Layers::Require("Camera");
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameFinished.Subscribe(this, &CameraSettingsCollider::HandleLevelOver);
        session.GameRestart.Subscribe(this, &CameraSettingsCollider::HandleLevelOver);
        session.LevelLoaded.Subscribe(this, [this] { carCounter_ = 0; });
    });
}

void CameraSettingsCollider::ElementParametersSaving() {
    NestedLevelElement::ElementParametersSaving();
    for (const auto& [key, limit] : kStoredLimits) SetParameter(key, this->*limit);
}

void CameraSettingsCollider::ElementParametersLoaded() {
    NestedLevelElement::ElementParametersLoaded();
    for (const auto& [key, limit] : kStoredLimits) TryGetParameter(key, this->*limit);
}

void CameraSettingsCollider::OnTriggerEnter(Collider& other) {
    const int layer = other.Owner().Layer();
    if (layer == vehicleLayer_) {
        ++carCounter_;
        if (!saved_) return Save();
    } else if (layer == cameraLayer_) {
        currentCameraTrigger_ = &other;
    } else {
        return;
    }
    CallAfter(kSettleSeconds, [this] {
        if (currentCameraTrigger_ && !saved_) Save();
    });
}

void CameraSettingsCollider::OnTriggerExit(Collider& other) {
    const int layer = other.Owner().Layer();
    const bool isVehicle = layer == vehicleLayer_;
    if (isVehicle) {
        // The vehicle is inside while the count is above 0, and the count stops at 0. A level that starts with the
        // vehicle in the zone counts it in and then sets the count to 0 when it has loaded: had the last vehicle
        // collider to come in stood for the vehicle until the count fell from 1, the zone would keep its limits for
        // the rest of the level once the vehicle drove out.
        carCounter_ = Max(carCounter_ - 1, 0);
    } else if (layer == cameraLayer_) {
        currentCameraTrigger_ = nullptr;
    } else {
        return;
    }
    if (IsAnythingInside() || !saved_) return;
    if (isVehicle) return Restore();
    CallAfter(kSettleSeconds, [this] {
        if (!IsAnythingInside() && saved_) Restore();
    });
}

void CameraSettingsCollider::Save() {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    if (saved_ || !cameras.CarCamera()) return;
    CarCameras& camera = *cameras.CarCamera();
    cameras.blockTopView = true;
    saved_ = {camera.distance,    camera.pitchAngle,  camera.pitchAngleMin,           camera.pitchAngleMax,
              camera.distanceMin, camera.distanceMax, cameras.CurrentCameraPosition()};
    if (saved_->cameraEntrancePosition == RelativeCameraPosition::Center) {
        cameras.SetOutsideCameraPosition(RelativeCameraPosition::Back);
    }
    camera.pitchAngleMin = pitchAngleMin;
    camera.pitchAngleMax = pitchAngleMax;
    camera.distanceMax = distanceMax;
}

void CameraSettingsCollider::Restore() {
    if (!saved_) return;
    const Saved saved = *std::exchange(saved_, std::nullopt);
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    cameras.blockTopView = false;
    if (saved.cameraEntrancePosition == RelativeCameraPosition::Center) {
        cameras.SetOutsideCameraPosition(RelativeCameraPosition::Center);
    }
    CarCameras& camera = *cameras.CarCamera();
    camera.distance = saved.distance;
    camera.distanceMin = saved.distanceMin;
    camera.distanceMax = saved.distanceMax;
    camera.pitchAngle = saved.pitchAngle;
    camera.pitchAngleMin = saved.pitchAngleMin;
    camera.pitchAngleMax = saved.pitchAngleMax;
}

void CameraSettingsCollider::HandleLevelOver() {
    StopAllRoutines();
    Restore();
}

void VehicleCameraModeTrigger::VehicleEnteredTrigger(Collider&) {
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    if (!camera) return;
    if (!modeZones->cameraModeDefault && modeZones->activeTriggersCount == 0) {
        modeZones->cameraModeDefault = camera->cameraMode;
    }
    camera->cameraMode = cameraModeInside;
    ++collidersInside_;
    ++modeZones->activeTriggersCount;
}

void VehicleCameraModeTrigger::ResetTriggerState() {
    modeZones->activeTriggersCount -= std::exchange(collidersInside_, 0);
}

void VehicleCameraModeTrigger::GiveBack(int count) {
    if (collidersInside_ == 0) return;
    collidersInside_ -= count;
    modeZones->activeTriggersCount -= count;
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    if (camera && modeZones->activeTriggersCount == 0) camera->cameraMode = *modeZones->cameraModeDefault;
}

REGISTER(CameraSettingsCollider, NestedLevelElement) { FIELDS(heightMax, pitchAngleMin, pitchAngleMax, distanceMax); }
REGISTER(VehicleCameraModeTrigger, VehicleActionTrigger) { FIELDS(cameraModeInside); }

}  // namespace game
