#pragma once

#include "game/cameras/car_cameras.h"
#include "game/cameras/settings/vehicle_settings_data.h"
#include "game/ui/controls/control_commands.h"

namespace game {

/// Makes its switch the button of one view. `CameraSettingsManager` listens to it.
class CameraPositionCommand : public SwitchButtonCommand {
public:
    CameraType cameraType = CameraType::Outside;
    RelativeCameraPosition cameraPosition = RelativeCameraPosition::Back;
};

/// Owns the driving view: which camera is on, from which side the outside one looks, and at what. It lasts the whole
/// run, and joins each level session by itself.
class CameraSettingsManager : public Referable {
public:
    static CameraSettingsManager& Instance();

    /// The view was changed by a position button or by `ChangeCameraType`.
    Event<RelativeCameraPosition, CameraType> CameraPositionChanged;
    /// The type has been set, by whatever means, also to what it was.
    Event<CameraType> cameraTypeChange;

    bool isInLockedState = false;  ///< Keeps the view from becoming `Free`.
    bool blockTopView = false;     ///< Set while a zone with a low ceiling limits the camera.
    /// The view to come back to after a bus stop.
    OutsideCameraSetting lastOutsideCameraSettings;

    // ---- The cameras. They are absent outside the game scene.

    Ref<CarCameras> CarCamera() const { return carCamera_; }
    Ref<Camera> CabCamera() const { return cabCamera_; }
    /// The one that the type says is on.
    Ref<Camera> GetCurrentCamera() const;
    /// The rig that registers last is the outside camera. A level that brings a rig of its own puts the one before it
    /// aside, deactivated, until its own is destroyed: one outside view draws and listens at a time.
    void RegisterCarCam(Ref<CarCameras> camera);
    void UnregisterCarCam(const CarCameras& camera);
    void RegisterCabinCam(Ref<Camera> camera) { cabCamera_ = camera; }

    // ---- Outside or cabin

    CameraType CurrentCamType() const { return currentType_; }
    /// Records and announces the type, but switches no camera.
    void SetCurrentCamType(CameraType type);
    void SetCameraType(CameraType cameraType);
    /// `SetCameraType`, and then `CameraPositionChanged`, which says `Back` whatever the position.
    void ChangeCameraType(CameraType cameraType);

    // ---- The outside camera's side

    RelativeCameraPosition CurrentCameraPosition() const { return currentPosition_; }
    /// Applies the vehicle's setting for a side, and announces nothing. A mirrored view swaps left and right.
    void SetCameraPosition(RelativeCameraPosition position);
    /// Switches that side's button on. Without such a button the view becomes `Free`.
    void SetOutsideCameraPosition(RelativeCameraPosition position);
    /// The same for a setting's side, but with that setting's angles, distance and target.
    void ForceCameraPosition(OutsideCameraSetting cameraSetting);
    /// Leaves the angles and the distance to the player, round the vehicle's centre.
    void SetFreeMoveMode();
    void SetCameraParameters(const OutsideCameraSetting& cameraSetting);
    /// Keeps the view in `lastOutsideCameraSettings`, and looks at the active bus stop from its own angles.
    void SetCameraForBusStop();
    /// The vehicle itself when it has no such point; absent without a vehicle.
    Ref<Object> SelectCameraTarget(CameraTarget camTarget) const;

private:
    friend class RunLocal<CameraSettingsManager>;

    CameraSettingsManager();

    void Init();
    void HandleVehicleLoaded();
    void HandleIntroFinished();
    void InitButtonEvents();
    void InitSettings();
    void HandleButtonStateChange(bool state, SwitchButton& button);
    void SetButtonState();

    OrderedMap<RelativeCameraPosition, Ref<CameraPositionCommand>> buttons_;
    RelativeCameraPosition currentPosition_ = RelativeCameraPosition::Back;
    CameraType currentType_ = CameraType::Outside;
    Ref<CarCameras> carCamera_;
    std::vector<Ref<CarCameras>> rigs_;  ///< In the order they registered; all but the last are set aside.
    Ref<Camera> cabCamera_;
};

}  // namespace game
