/*
 * Builds the wheel lists that the rest of the car kit walks through, from the wheels assigned to
 * each axle. `SetWheels` tells each wheel its place and sorts it into the lists of its axle and of
 * the car; the count of wheels on the ground is read from the result. A missing wheel is left out,
 * and only logged if it belongs to the front or rear axle.
 */
#include "game/vehicles/carkit/axles.h"

namespace game {
namespace {

constexpr float kGreatestCamber = 10;

}  // namespace

// The pointers lead into this component, so they must not be kept while `otherAxles` grows or
// shrinks.
std::vector<Axle*> Axles::All() {
    std::vector<Axle*> all{&frontAxle, &rearAxle};
    for (Axle& axle : otherAxles) all.push_back(&axle);
    return all;
}

void Axles::SetWheels() {
    // Emptied first, so that a second call doesn't enter the wheels twice.
    allWheels.clear();
    otherWheels.clear();
    for (Axle* axle : All()) {
        const bool isFront = axle == &frontAxle;
        axle->camber = Clamp(axle->camber, -kGreatestCamber, kGreatestCamber);
        axle->wheels.clear();
        const auto mount = [&](const Ref<Wheel>& wheel, WheelPos position) {
            // Skipping gaps keeps empty references out of the lists, but moves later wheels up:
            // without a front left wheel, index 0 is the front right one.
            if (!wheel) return;
            wheel->wheelPos = position;
            axle->wheels.push_back(wheel);
            allWheels.push_back(wheel);
            if (!isFront && axle != &rearAxle) otherWheels.push_back(wheel);
        };
        // Axles other than the front one, extra ones included, get the rear places.
        mount(axle->leftWheel, isFront ? WheelPos::FRONT_LEFT : WheelPos::REAR_LEFT);
        mount(axle->rightWheel, isFront ? WheelPos::FRONT_RIGHT : WheelPos::REAR_RIGHT);
    }
}

int Axles::NumberOfWheelsOnGround() const {
    return static_cast<int>(
        std::ranges::count_if(allWheels, [](const Ref<Wheel>& wheel) { return wheel->onGroundDown; }));
}

// Names just the first gap in the order front left, front right, rear left, rear right.
void Axles::CheckWheels() const {
    const char* missing = !frontAxle.leftWheel    ? "front left"
                          : !frontAxle.rightWheel ? "front right"
                          : !rearAxle.leftWheel   ? "rear left"
                          : !rearAxle.rightWheel  ? "rear right"
                                                  : nullptr;
    if (missing) Log::Warning("KalderCar: {} wheel not assigned  ({})", missing, Owner().Name());
}

REGISTER(Axle) {
    FIELDS(leftWheel, rightWheel, powered, suspensionTravel, suspensionRate, bumpRate, reboundRate, fastBumpFactor,
           fastReboundFactor, antiRollBarRate, brakeFrictionTorque, handbrakeFrictionTorque, maxSteeringAngle,
           forwardGripFactor, sidewaysGripFactor, camber, deltaCamber, tires, tiresPressure, optimalTiresPressure);
}
REGISTER(Axles, Component) {
    FIELDS(frontAxle, rearAxle, otherAxles);
    type.Probe("NumberOfWheelsOnGround", &Axles::NumberOfWheelsOnGround);
}

}  // namespace game
