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
    bool IsAnythingInside() const { return carCounter_ > 0 || currentCameraTrigger_; }
    void HandleLevelOver();

    std::optional<Saved> saved_;
    int carCounter_ = 0;                  ///< The vehicle's colliders that are inside.
    Ref<Collider> currentCameraTrigger_;  ///< The camera's collider while it is inside.
    int vehicleLayer_ = -1, cameraLayer_ = -1;
};

/// A zone, such as a loop or a steep ramp, in which the outside camera has another mode. Zones may overlap.
class VehicleCameraModeTrigger : public VehicleActionTrigger {
public:
    CameraMode cameraModeInside = CameraMode::TargetRelative;

private:
    // A zone destroyed with the vehicle inside hears no exit, so it gives back what it holds as the exits would:
    // the count shared by all zones would otherwise never come back to 0, and the default mode never again.
    void OnDestroy() override {
        VehicleActionTrigger::OnDestroy();
        GiveBack(collidersInside_);
    }
    void VehicleEnteredTrigger(Collider&) override;
    void VehicleExitedTrigger(Collider&) override { GiveBack(1); }
    /// Lowers the shared count by what this zone holds and leaves the camera's mode as it is.
    void ResetTriggerState() override;
    void GiveBack(int count);

    /// The vehicle's colliders inside; the zone is active while there are any. A car has more than one collider, and
    /// a restart that took back a single one would leave the shared count above 0 for the rest of the run.
    int collidersInside_ = 0;
};

}  // namespace game
