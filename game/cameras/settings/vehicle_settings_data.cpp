/*
 * Fills vehicle settings with usable defaults and registers how they are stored. Each outside
 * camera derives its angles from its position, and `CarCameraSettings` builds one such entry per
 * listed position, to be looked up by position later. The registrations tie the stored names to
 * the fields, from the small value types up to `VehicleSettingsData`, which holds them all.
 */
#include "game/cameras/settings/vehicle_settings_data.h"

namespace game {
namespace {

using enum RelativeCameraPosition;

/// Front or back combined with left or right looks from the corner between them.
float YawOf(RelativeCameraPosition position) {
    // Positions are tested as bit flags, so a combined one answers yes for each of its sides.
    const auto has = [position](RelativeCameraPosition side) {
        return (static_cast<int>(position) & static_cast<int>(side)) != 0;
    };
    // `Left` alone gives 90 and `Right` -90; together with `Back` they give 45 and -45.
    float sideways = has(Back) ? 45 : 90;
    // Seen from the front the sideways turn runs the other way: `Front` with `Left` gives 180 - 45
    // = 135, halfway between 90 and 180, and `Front` with `Right` gives 225.
    if (has(Front)) sideways /= -2;
    return (has(Front) ? 180 : 0) + (has(Left) ? sideways : 0) - (has(Right) ? sideways : 0);
}

}  // namespace

OutsideCameraSetting::OutsideCameraSetting(RelativeCameraPosition position)
    : relativePosition(position), yawAngle(YawOf(position)), pitchAngle(position == Center ? 90 : 30) {}

CabCameraPlacement::CabCameraPlacement() {
    cabSensorOffset.SetPosition({0, 0.8f, 3});
    mirrorPlacement.SetPosition({1.5f, 0.5f, 2});
    mirrorPlacement.SetRotation({15, 180, 0});
    // Copied last, so that the middle mirror starts out with the position and rotation just set
    // for the right one.
    mirrorPlacementMiddle = mirrorPlacement;
}

CarCameraSettings::CarCameraSettings() {
    for (const auto position : {Back, Front, Right, Left, Center, Free, Bonnet}) {
        outsideCameraPositions.emplace_back(position);
    }
}

OutsideCameraSetting CarCameraSettings::GetFirstOrDefaultOutsideCameraSetting(RelativeCameraPosition position) const {
    // The first match wins if a position is listed twice. The result is a copy, so changing it
    // leaves the list alone. The fallback has yaw 0, pitch 30 and distance 20, and names `Back` as
    // its position, not the one asked for.
    const auto found = std::ranges::find(outsideCameraPositions, position, &OutsideCameraSetting::relativePosition);
    return found != outsideCameraPositions.end() ? *found : OutsideCameraSetting(Back);
}

// The quoted names are separate from the members, so a field can be renamed in code while its
// stored name stays the same.
REGISTER(VehicleSteeringSettings) {
    type.Storable()
        .ByValue()
        .Stored("SteerTimeDeviation", &VehicleSteeringSettings::steerTimeDeviation)
        .Stored("MaxSteeringWheelRotation", &VehicleSteeringSettings::maxSteeringWheelRotation)
        .Stored("SteeringSetup", &VehicleSteeringSettings::steeringSetup)
        .Stored("ManualReverse", &VehicleSteeringSettings::manualReverse);
}

REGISTER(OutsideCameraSetting) {
    type.Storable()
        .ByValue()
        .Stored("RelativePosition", &OutsideCameraSetting::relativePosition)
        .Stored("YawAngle", &OutsideCameraSetting::yawAngle)
        .Stored("Distance", &OutsideCameraSetting::distance)
        .Stored("PitchAngle", &OutsideCameraSetting::pitchAngle)
        .Stored("Target", &OutsideCameraSetting::target);
}

REGISTER(CabCameraPlacement) {
    type.Storable()
        .ByValue()
        .Stored("CabSensorOffset", &CabCameraPlacement::cabSensorOffset)
        .Stored("MirrorPlacement", &CabCameraPlacement::mirrorPlacement)
        .Stored("MirrorPlacementMiddle", &CabCameraPlacement::mirrorPlacementMiddle)
        .Stored("MirrorPlacementLeft", &CabCameraPlacement::mirrorPlacementLeft);
}

REGISTER(CarCameraSettings) {
    type.Storable()
        .ByValue()
        .Stored("UseMirrors", &CarCameraSettings::useMirrors)
        .Stored("UseMiddleMirror", &CarCameraSettings::useMiddleMirror)
        .Stored("CabCameraPlacement", &CarCameraSettings::cabCameraPlacement)
        .Stored("OutsideCameraPositions", &CarCameraSettings::outsideCameraPositions)
        .Stored("OutsideMinDistance", &CarCameraSettings::outsideMinDistance)
        .Stored("OutsideMaxDistance", &CarCameraSettings::outsideMaxDistance);
}

// Registered without `ByValue`, unlike the types it is made of; the settings manager holds it
// through a shared pointer.
REGISTER(VehicleSettingsData) {
    type.Storable()
        .Stored("SteeringSettings", &VehicleSettingsData::steeringSettings)
        .Stored("CameraSettings", &VehicleSettingsData::cameraSettings);
}

}  // namespace game
