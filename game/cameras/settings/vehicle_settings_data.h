#pragma once

#include "game/cameras/camera_types.h"
#include "game/input/steering/steering_types.h"
#include "game/session/levels/transform_value.h"

namespace game {

struct VehicleSteeringSettings {
    /// How far the sensitivity slider reaches to either side of the vehicle's own sensitivity, as a share of it.
    float steerTimeDeviation = 0.5f;
    int maxSteeringWheelRotation = 540;  ///< Degrees.
    SteeringSetupName steeringSetup = SteeringSetupName::Car;
    bool manualReverse = true;
};

/// Where the outside camera stands for one side of the vehicle.
struct OutsideCameraSetting {
    /// With the angles that look from that side.
    explicit OutsideCameraSetting(RelativeCameraPosition position = RelativeCameraPosition::Back);

    RelativeCameraPosition relativePosition;
    float yawAngle;
    float distance = 20;
    float pitchAngle;
    CameraTarget target = CameraTarget::SensorCenter;
};

/// Where the cabin's cameras sit, in the vehicle's own space.
struct CabCameraPlacement {
    CabCameraPlacement();

    TransformValue cabSensorOffset;  ///< The driver's eye. Its pitch and yaw are where the head comes to rest.
    TransformValue mirrorPlacement;  ///< The right mirror. The left one is its mirror image.
    TransformValue mirrorPlacementMiddle;
    TransformValue mirrorPlacementLeft;  ///< Only stored.
};

struct CarCameraSettings {
    /// With an entry for every position.
    CarCameraSettings();

    bool useMirrors = true;
    bool useMiddleMirror = false;  ///< Counts only with `useMirrors`.
    CabCameraPlacement cabCameraPlacement;
    Array<OutsideCameraSetting> outsideCameraPositions;
    float outsideMinDistance = 10;  ///< Only stored: the nearest distance is fitted to the vehicle's size.
    float outsideMaxDistance = 100;

    /// For a position that is not listed, the defaults of `Back`, rather than the listed entry of `Back`.
    OutsideCameraSetting GetFirstOrDefaultOutsideCameraSetting(RelativeCameraPosition position) const;
};

/// How one vehicle is steered and watched, at one difficulty.
struct VehicleSettingsData {
    VehicleSteeringSettings steeringSettings;
    CarCameraSettings cameraSettings;
};

}  // namespace game
