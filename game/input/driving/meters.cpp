/*
 * Refreshes the HUD gauges every frame from the vehicle that `PlayerInput` names as current.
 * Without one they keep their last reading.
 */
#include "game/input/driving/meters.h"

#include "game/input/player_input.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kGlowDepth = 0.05f;
constexpr float kFullBrakingBar = 502;  // GUI pixels.

// Counts gears from neutral. With `neutral` at 1, index 0 reads "R", 1 reads "N" and 2 reads "1".
std::string GearName(const Drivetrain& drivetrain) {
    const int gear = drivetrain.gear - drivetrain.neutral;
    return gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear);
}

}  // namespace

void SpeedMeter::OnFrame() {
    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    if (!vehicle) return;
    // The drivetrain is looked up only when the vehicle changes, not each frame.
    if (std::exchange(vehicle_, vehicle) != vehicle) drivetrain_ = vehicle->Owner().Get<Drivetrain>();

    if (diskArrow) MoveNeedle();
    if (speedValue)
        speedValue->SetText(std::to_string(FloorToInt(vehicle->Velocity() * VehicleUtils::UnitsMultiplier())));
    if (unitsLabel) unitsLabel->SetText(VehicleUtils::UnitsKey());
    if (gearLabel) gearLabel->SetText(drivetrain_ ? GearName(*drivetrain_) : "");
}

void SpeedMeter::MoveNeedle() {
    const float rpm = drivetrain_ ? InverseLerp(0, drivetrain_->maxRPM, drivetrain_->rpm) : 0;
    // `dampingSpeed_` carries the damping's speed from frame to frame, so it has to be a member.
    currentRPM_ = smooth ? SmoothDamp(currentRPM_, rpm, dampingSpeed_, smoothTime, Time::Delta()) : rpm;
    // The minus sign makes the turn clockwise: with a range of 0 to 240, half engine speed gives
    // -120 degrees.
    diskArrow->SetLocalEulerAngles({0, 0, -Lerp(arrowRange.x, arrowRange.y, currentRPM_)});
    if (glow) glow->SetLocalPosition({0, Lerp(glowRange.x, glowRange.y, currentRPM_), kGlowDepth});
}

void BrakingMeter::OnFrame() {
    // A value of 0.5 makes the bar 251 pixels wide.
    if (brakingBar && PlayerInput::CurrentVehicle()) brakingBar->size.x = currentValue * kFullBrakingBar;
}

REGISTER(SpeedMeter, Component) {
    FIELDS(diskArrow, arrowRange, glow, glowRange, speedValue, unitsLabel, gearLabel, smooth, smoothTime);
}

REGISTER(BrakingMeter, Component) { FIELDS(brakingBar, currentValue); }

}  // namespace game
