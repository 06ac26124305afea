/*
 * Checks a car on four sprung wheels against simple mechanics: it holds still on a slope when
 * braked, sinks by its weight, accelerates by its torque and turns by its steering angle. The
 * fixture builds ground and car as members first, then its constructor hangs the wheels under the
 * car, the front pair at index 0 and 1. The tests set torques and angles on the wheels, run steps
 * and read the body's motion.
 */
#include "tests/platform/physics/physics_test.h"

namespace platform {
namespace {

class WheelColliderTest : public PhysicsTest {
public:
    WheelColliderTest() {
        car.SetMass(1400);
        for (const float z : {1.3f, -1.3f}) {
            for (const float x : {-0.8f, 0.8f}) {
                Object& mount = Object::Create("Wheel", car.Owner());
                mount.SetLocalPosition({x, -0.3f, z});
                wheels.emplace_back(mount.Add<WheelCollider>());
            }
        }
    }

    void Brake(float torque) {
        for (const auto& wheel : wheels) wheel->brakeTorque = torque;
    }

    Object& ground = Ground().Owner();
    RigidBody& car = Crate("Car", {0, 0.9f, 0}, {1.8f, 1, 4.2f});
    std::vector<Ref<WheelCollider>> wheels;
};

TEST_F(WheelColliderTest, ABrakedCarStandsStillOnASlope) {
    const Quaternion slope = Quaternion::Euler(-10, 0, 0);
    // Turns the ground about the world's origin rather than about its own centre, so poses
    // multiplied by the same slope stay in line with its surface.
    ground.SetPose(slope * Vector3::Down(), slope);
    Brake(4000);
    for (const int heading : {0, 45, 90, 180}) {
        car.Owner().SetPose(slope * Vector3(100, 0.9f, 100), slope * Quaternion::Euler(0, heading, 0));
        RunSteps(100);
        const Vector3 start = car.Position();
        RunSteps(500);
        RecordProperty(fmt::format("creep_m_heading_{}", heading), fmt::to_string(Distance(car.Position(), start)));
        EXPECT_THAT(car.Position(), IsNear(start, 0.001)) << heading;
        EXPECT_LT(car.Velocity().Length(), 0.001);
        // The body must stand still while awake, so it is the brakes that hold it and not sleep.
        EXPECT_FALSE(car.IsSleeping());
    }
    Brake(0);
    RunSteps(100);
    // Uphill is +z. Free rolling gains at most 9.81 * sin(10°), about 1.7 a second, so two seconds
    // give up to 3.4 downhill.
    EXPECT_LT(car.Velocity().z, -2);
}

TEST_F(WheelColliderTest, DrivesSteersAndStops) {
    RunSteps(100);
    // Each of the four springs carries a quarter of the weight and gives way by that force over
    // its stiffness.
    const float sag = 1400 * 9.81f / 4 / wheels[0]->spring;
    EXPECT_NEAR(car.Position().y, 0.3f + 0.3f - sag + 0.35f, 0.005);
    EXPECT_NEAR(wheels[0]->WheelPosition().y, wheels[0]->radius, 0.005);

    // Setting a torque on a wheel has to be enough to wake the sleeping car.
    car.Sleep();
    wheels[0]->motorTorque = wheels[1]->motorTorque = 600;
    RunSteps(150);
    // Two wheels at 600 make 1200; over the radius and the mass that is about 2.45, less 0.1. Over
    // the 3 seconds of 150 steps this gives about 7.05.
    EXPECT_NEAR(car.Velocity().z, 3 * (1200 / 0.35f / 1400 - 0.1f), 0.1);

    wheels[0]->motorTorque = wheels[1]->motorTorque = 0;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    RunSteps(75);
    // Speed over yaw rate is the turning radius. With 2.6 between the axles and 20 degrees of
    // steering it comes to about 7.14.
    EXPECT_NEAR(car.Velocity().Length() / car.AngularVelocity().y, 2.6f / std::tan(20 * kDegToRad), 1);
    EXPECT_GT(car.Owner().Up().y, 0.98);

    Brake(4000);
    RunSteps(100);
    EXPECT_LT(car.Velocity().Length(), 0.005);
}

}  // namespace
}  // namespace platform
