#pragma once

#include "game/input/player_input.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "tests/support/engine_test.h"

namespace game {

/// One of the game's cars on an endless flat road, driven through the player's input.
class DrivingTest : public EngineTest {
public:
    struct Pedals {
        float throttle = 0, brake = 0, steer = 0, handbrake = 0;
    };

    /// Replaces the car, and lets it settle. The road rises by `slope` degrees about x.
    void Park(int slot, float slope = 0, float yaw = 0) {
        for (const Ref<Object>& old : {road_, root_}) {
            if (old) old->DestroyNow();
        }
        road_ = Spawn(
            R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [30000, 2, 30000]}}})");
        road_->SetEulerAngles({-slope, 0, 0});
        root_ = Templates::Require(fmt::format("Prefabs/PerLevel/Vehicles/Car{}/Normal/Car", slot))
                    .Clone(Vector3::Zero(), road_->Rotation() * Quaternion::Euler(0, yaw, 0));
        car = root_->GetInChildren<Car>();
        car->GetDrivetrain()->blockWheels = false;
        Drive({}, 2);
    }

    /// Holds the controls for some seconds, or until a condition holds. Answers how long that took.
    float Drive(
        Pedals pedals, float seconds, const std::function<bool()>& until = [] { return false; }) {
        PlayerInput& input = PlayerInput::Instance();
        input.SetUseRemote(true);
        input.SetThrottle(pedals.throttle);
        input.SetBrakes(pedals.brake);
        input.SetSteer(pedals.steer);
        input.SetHandBrake(pedals.handbrake);
        const float start = Time::Now();
        while (Time::Now() - start < seconds && !until()) engine->RunFrame(frameSeconds);
        return Time::Now() - start;
    }

    float AccelerateTo(float kmh) {
        return Drive({.throttle = 1}, 60, [&] { return Kmh() >= kmh; });
    }

    float Kmh() const { return car->Velocity() * 3.6f; }
    Vector3 Position() const { return car->Rigidbody()->Position(); }
    /// Degrees by which the nose points to the right of the way that the car goes.
    float Slide() const {
        return SignedAngle(car->Rigidbody()->Velocity().WithY(0), car->Owner().Forward().WithY(0), Vector3::Up());
    }
    float Tilt() const { return Angle(car->Owner().Up(), Vector3::Up()); }

    double frameSeconds = kFrameSeconds;
    Ref<Car> car;

private:
    Ref<Object> road_, root_;
};

}  // namespace game
