/*
 * Places the chase camera once per physics step from the target's pose, the altitude and the pitch
 * stick. Distance, rotation and aim offset are each eased on their own, and the position is then
 * computed from them without any easing of its own. The eased values live in members and carry
 * over from step to step, so the order inside OnPhysicsStep matters.
 */
#include "game/cameras/flight_camera.h"

#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/aircraft/flight_simulator.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr float kStickLead = 0.5f;  ///< Of the pitch stick, in metres of aim point.
constexpr float kAirborneRate = 0.1f;
constexpr float kSpanShare = 0.7f;  ///< Of the view's width that the aircraft's span may take.

}  // namespace

void FlightCamera::OnFirstFrame() { zRotBackCam = rotation_flight.EulerAngles().z; }

float FlightCamera::ClampAngle(float angle, float min, float max) {
    // One turn is taken off at most: with limits of -20 and 80, 370 becomes 10 and passes, while
    // 800 becomes 440 and is clamped to 80.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

Quaternion FlightCamera::GetTargetRotation() {
    pitchAngle = ClampAngle(pitchAngle, pitchAngleMin, pitchAngleMax);
    const Vector3 angles = target->EulerAngles();
    getTargetRotation = Quaternion::Euler(pitchAngle + angles.x, yawAngle + angles.y, zRotBackCam);
    return getTargetRotation;
}

void FlightCamera::SetOffsetCam() {
    if (planeAltitude < changePitchHeight) {
        offsetCamera.y = Lerp(offsetCamera.y, offsetYonLand, dt);
    } else {
        // With the default height of 0.3, a stick value of 1 aims at 0.3 + 0.5 * 1 = 0.8 metres.
        const float aim = moveCameraUpDown + kStickLead * PlayerInput::Instance().CyclicUpDown();
        offsetCamera.y = Lerp(offsetCamera.y, aim, kAirborneRate * dt);
    }
}

// The airplane measures its own height; anything else that flies is measured straight down to the ground.
float FlightCamera::Altitude() const {
    const Ref<FlightManager> flight = FlightManager::Instance();
    if (flight && flight->flightSim) return flight->flightSim->Altitude();
    const auto hit =
        Physics::Raycast(Ray(target->Position(), Vector3::Down()), kInfinity, LayerMask::Named({"Default", "Road"}));
    // With no ground below, the height counts as 0, which SetOffsetCam takes for being on the
    // ground as long as changePitchHeight is positive.
    return hit ? hit->distance : 0;
}

// Wings and rotors are wide for their length: the nearest the camera comes keeps the whole span in view.
float FlightCamera::FitDistance() const {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !camera) return distanceMin;
    const Vector3 half = session->GetVehicleSize().totalBounds.extents;
    // Half the view's width at a distance of one metre. At 60 degrees and an aspect of 16:9 it is
    // about 0.577 * 1.778 = 1.03, so a half span of 5 metres needs 5 / (1.03 * 0.7), about 7
    // metres, plus half the length.
    const float halfView = std::tan(camera->fieldOfView * 0.5f * kDegToRad) * camera->Aspect();
    return half.x / (halfView * kSpanShare) + half.z;
}

void FlightCamera::OnPhysicsStep() {
    if (!target) return;
    // Fitted once per target, and before the distance is clamped below. The limit is only ever
    // raised here, so a larger minimum that was set elsewhere stands.
    if (std::exchange(fittedTarget_, target) != target) distanceMin = Max(distanceMin, FitDistance());
    dt = Time::FixedStep();
    planeAltitude = Altitude();
    distance = Clamp(distance, distanceMin, distanceMax);
    pitchAngle = ClampAngle(pitchAngle, pitchAngleMin, pitchAngleMax);
    currentDistance_flight = Lerp(currentDistance_flight, distance, distanceDamping * dt);
    rotation_flight = Slerp(Owner().Rotation(), GetTargetRotation(), dt * rotationDampening);
    SetOffsetCam();
    // Uses the rotation and the offset of this same step, so both must be updated before it.
    positionJ = rotation_flight * Vector3(0, 0, -currentDistance_flight) + target->Position() + offsetCamera;
    Owner().SetPose(positionJ, rotation_flight);
}

REGISTER(FlightCamera, CarCameras) {
    FIELDS(changePitchHeight, offsetCamera, offsetYonLand, moveCameraUpDown);
    type.Probe("planeAltitude", &FlightCamera::PlaneAltitude)
        .Probe("currentDistanceFlight", &FlightCamera::CurrentDistanceFlight);
}

}  // namespace game
