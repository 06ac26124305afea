#pragma once

#include "game/cameras/camera_types.h"
#include "game/cameras/car_cameras.h"
#include "game/session/levels/level_element.h"
#include "game/session/triggers/vehicle_action_trigger.h"

namespace game {

/// A zone, such as a tunnel, that narrows the outside camera's limits and forbids the top view while the vehicle or
/// the camera is in it.
class CameraSettingsCollider : public NestedLevelElement {
public:
    float heightMax = 0;  ///< Only stored.
    float pitchAngleMin = 0;
    float pitchAngleMax = 0;
    float distanceMax = 0;

private:
    /// The camera as it was on entering.
    struct Saved {
        float distance, pitchAngle, pitchAngleMin, pitchAngleMax, distanceMin, distanceMax;
        RelativeCameraPosition cameraEntrancePosition;
    };

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    void Save();
    void Restore();
    void RestoreIfEmpty();
    void HandleLevelOver();

    std::optional<Saved> saved_;
    int carCounter_ = 0;  ///< The vehicle's colliders that are inside.
    bool isCameraInside_ = false;
    int vehicleLayer_ = -1, cameraLayer_ = -1;
};

/// A zone, such as a loop or a steep ramp, in which the outside camera has another mode. Zones may overlap.
class VehicleCameraModeTrigger : public VehicleActionTrigger {
public:
    CameraMode cameraModeInside = CameraMode::TargetRelative;

private:
    void OnDestroy() override {
        VehicleActionTrigger::OnDestroy();
        ResetTriggerState();
    }
    void VehicleEnteredTrigger(Collider&) override;
    void VehicleExitedTrigger(Collider&) override { GiveBack(1); }
    // A restart also gives the default mode back: the restarted vehicle may stand outside every mode zone.
    void ResetTriggerState() override { GiveBack(collidersInside_); }
    void GiveBack(int count);

    int collidersInside_ = 0;
};

}  // namespace game
