#include <optional>
#include <set>

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/vehicles/car_drift_helper.h"
#include "game/vehicles/carkit/car_controller_ai.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/skidmarks.h"
#include "platform/render/renderer.h"
#include "tests/game/session/session_test.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

constexpr int kFirstCar = 0;
constexpr int kLayeredSoundCar = 3;

class CarHandlingTest : public DrivingTest {};

TEST_F(CarHandlingTest, RestsOnASlopeWithoutCreepingOrShaking) {
    Park(kFirstCar, 8);
    Drive({}, 1);
    const Vector3 start = Position();
    float mostTurn = 0;
    Drive({}, 5, [&] {
        mostTurn = Max(mostTurn, car->Rigidbody()->AngularVelocity().Length());
        return false;
    });
    EXPECT_LT(Distance(Position(), start), 0.02f);
    EXPECT_LT(mostTurn, 0.05f);
}

TEST_F(CarHandlingTest, StaysOnItsWheelsAtFullLockFromSixtyKmh) {
    Park(kFirstCar);
    AccelerateTo(60);
    float mostTilt = 0;
    Drive({.throttle = 0.3f, .steer = 1}, 4, [&] {
        mostTilt = Max(mostTilt, Tilt());
        return false;
    });
    EXPECT_LT(mostTilt, 20);
    EXPECT_GT(Kmh(), 10);
}

/// Seconds from rest to 100 km/h, and metres from 60 km/h to a stop, at one frame rate.
struct Figures {
    float toHundred = 0, brakingDistance = 0;
};

class FrameRateTest : public DrivingTest {
public:
    Figures Measure(double framesPerSecond) {
        frameSeconds = 1 / framesPerSecond;
        Park(kFirstCar);
        Figures figures;
        figures.toHundred = AccelerateTo(100);
        Park(kFirstCar);
        AccelerateTo(60);
        // From the frame in which the car takes the pedal; the frame that it waits for it is the game's, not the car's.
        std::optional<Vector3> from;
        float fromKmh = 0;
        Drive({.brake = 1}, 20, [&] {
            if (!from && car->GetCarController()->brakeKey) from = Position(), fromKmh = Kmh();
            return Kmh() < 0.5f;
        });
        // Scaled to the distance from exactly 60 km/h, which a speed a frame past it would overstate.
        figures.brakingDistance = Distance(Position(), from.value()) * (60 / fromKmh) * (60 / fromKmh);
        return figures;
    }
};

TEST_F(FrameRateTest, AcceleratesAndBrakesAlikeAtThirtyAndSixtyFramesASecond) {
    const Figures sixty = Measure(60), thirty = Measure(30);
    RecordProperty("toHundredAt60", std::to_string(sixty.toHundred));
    RecordProperty("toHundredAt30", std::to_string(thirty.toHundred));
    RecordProperty("brakingAt60", std::to_string(sixty.brakingDistance));
    RecordProperty("brakingAt30", std::to_string(thirty.brakingDistance));
    EXPECT_THAT(sixty.toHundred, testing::AllOf(testing::Gt(6), testing::Lt(14)));
    EXPECT_NEAR(thirty.toHundred, sixty.toHundred, sixty.toHundred * 0.02f);
    EXPECT_THAT(sixty.brakingDistance, testing::AllOf(testing::Gt(10), testing::Lt(40)));
    EXPECT_NEAR(thirty.brakingDistance, sixty.brakingDistance, sixty.brakingDistance * 0.02f);
}

TEST_F(CarHandlingTest, ReachesItsTopSpeedAndTurnsTightlyAtLowSpeed) {
    Park(kFirstCar);
    float top = 0;
    Drive({.throttle = 1}, 90, [&] {
        top = Max(top, Kmh());
        return false;
    });
    RecordProperty("topKmh", std::to_string(top));
    // The garage gives this car 165 km/h.
    EXPECT_NEAR(top, 165, 165 * 0.08f);

    Park(kFirstCar);
    AccelerateTo(10);
    float west = 0, east = 0;
    Drive({.throttle = 0.15f, .steer = 1}, 20, [&] {
        west = Min(west, Position().x);
        east = Max(east, Position().x);
        return false;
    });
    const float circle = east - west;
    RecordProperty("turningCircle", std::to_string(circle));
    // Of the middle of the car, at walking pace on full lock.
    EXPECT_THAT(circle, testing::AllOf(testing::Gt(7), testing::Lt(13)));
}

TEST_F(CarHandlingTest, AHandbrakeTurnSlidesAndLeavesMarks) {
    Object& marks = Spawn(R"({"components": {"MeshRenderer": {}, "Skidmarks": {}}})");
    Park(kFirstCar);
    AccelerateTo(50);
    const CarController& controller = *car->GetCarController();
    float mostSlide = 0;
    std::set<float> slipDirections;  // 2 while steering the way that the car slides.
    Drive({.throttle = 1, .steer = 1, .handbrake = 1}, 1.5f, [&] {
        mostSlide = Max(mostSlide, std::abs(Slide()));
        slipDirections.insert(controller.slipDirInput);
        return false;
    });
    EXPECT_GT(mostSlide, 15);
    EXPECT_TRUE(slipDirections.contains(2.0f));
    EXPECT_EQ(controller.optimalAngle, 30);
    EXPECT_LT(Tilt(), 20);
    const MeshData& mesh = marks.Get<MeshRenderer>()->mesh->Data();
    ASSERT_FALSE(mesh.subMeshes.empty());
    ASSERT_GT(mesh.subMeshes[0].size(), 6 * 10u);
    // A quad is as wide as the tyre, and as dark as the slide is hard.
    const Vector3 across = mesh.positions[mesh.subMeshes[0][2]] - mesh.positions[mesh.subMeshes[0][0]];
    EXPECT_GT(across.Length(), 0.05f);
    EXPECT_LT(Distance(mesh.positions.back(), Position()), 5);
    int darkest = 0;
    for (const Color32 color : mesh.colors) darkest = std::max<int>(darkest, color.a);
    EXPECT_GT(darkest, 100);
}

// The mesh holds the quads of this rebuild alone: a quad left over from an earlier one would go on showing a mark that
// has left the ring.
TEST_F(CarHandlingTest, TheMarksMeshShowsOnlyQuadsWhoseMarksAreStillInTheRing) {
    Object& marks = Spawn(R"({"components": {"MeshRenderer": {}, "Skidmarks": {}}})");
    Skidmarks& skidmarks = *marks.Get<Skidmarks>();
    int last = -1;
    for (int i = 0; i < 1030; ++i)
        last = skidmarks.AddSkidMark({0.5f * static_cast<float>(i), 0, 0}, Vector3::Up(), 1, last);
    EXPECT_EQ(skidmarks.AddSkidMark({0.5f * 1029 + 0.05f, 0, 0}, Vector3::Up(), 1, last), last);  // Too close.
    RunFrames(1);
    const MeshData& mesh = marks.Get<MeshRenderer>()->mesh->Data();
    // Marks 6 to 1029 are in the ring; a quad is drawn from mark 8 on, whose previous mark is past the 1030 - 1024th.
    EXPECT_EQ(mesh.positions.size(), 4 * 1022u);
    for (const Vector3& corner : mesh.positions) ASSERT_GE(corner.x, 3 - 1e-3f);
}

TEST_F(CarHandlingTest, RearWheelsWithANegativeLockSteerAgainstTheFrontOnes) {
    const auto circleAt = [&](float rearLock) {
        Park(kFirstCar);
        for (const Ref<Wheel>& wheel : car->GetAxles()->rearAxle.wheels) wheel->maxSteeringAngle = rearLock;
        AccelerateTo(10);
        float west = 0, east = 0;
        Drive({.throttle = 0.15f, .steer = 1}, 20, [&] {
            west = Min(west, Position().x);
            east = Max(east, Position().x);
            return false;
        });
        if (rearLock < 0) {
            for (const Ref<Wheel>& wheel : car->GetAxles()->rearAxle.wheels) {
                EXPECT_FLOAT_EQ(wheel->SteeringAngle(), rearLock);
            }
        }
        return east - west;
    };
    EXPECT_LT(circleAt(-10), circleAt(0) * 0.85f);
}

TEST_F(CarHandlingTest, AWheelKeepsARotationalInertiaItWasGivenAndTakesADiscsWithoutOne) {
    Park(kFirstCar);
    const Ref<Wheel> wheel = car->GetAxles()->frontAxle.leftWheel;
    EXPECT_FLOAT_EQ(wheel->rotationalInertia, wheel->radius * wheel->radius * wheel->mass / 2);

    Object& other = Templates::Require("Prefabs/PerLevel/Vehicles/Car0/Normal/Car")
                        .Clone(Vector3(10, 0, 0), Quaternion::Identity());
    for (const Ref<Wheel>& made : other.GetAllInChildren<Wheel>()) made->rotationalInertia = 0.25f;
    engine->RunFrame(frameSeconds);
    for (const Ref<Wheel>& made : other.GetAllInChildren<Wheel>()) EXPECT_EQ(made->rotationalInertia, 0.25f);
}

TEST_F(CarHandlingTest, WhileTheSteeringIsAssistedTheWheelsAreToldOnlyTheAssistancesChange) {
    for (const bool assisted : {true, false}) {
        SCOPED_TRACE(assisted);
        Park(kFirstCar);
        CarController& controller = *car->GetCarController();
        controller.steerAssistance = assisted;
        controller.SteerAssistanceMinVelocity = 20;
        AccelerateTo(40);
        frameSeconds = 0.02;  // One physics step a frame.
        float previous = controller.steering;
        int helped = 0;
        Drive({.throttle = 0.5f, .steer = 1}, 0.2f, [&] {
            // Steering against the slide, the driver is left alone.
            const bool helping = assisted && controller.slipDirInput != 0;
            const float change = controller.steering - previous;
            if (helping && change > 0.01f) ++helped;
            EXPECT_FLOAT_EQ(car->GetAxles()->frontAxle.leftWheel->deltaSteering, controller.deltaSteering);
            EXPECT_NEAR(controller.deltaSteering, helping ? 0 : change, 1e-6f);
            previous = controller.steering;
            return false;
        });
        EXPECT_GT(controller.steering, 0.05f);
        EXPECT_EQ(helped > 0, assisted);
        frameSeconds = kFrameSeconds;
    }
}

// Unsmoothed, as the mouse driver has it, the steering still follows the driver's hand: a car left with the steering of
// the last smoothed step could not be steered at all.
TEST_F(CarHandlingTest, WithoutSmoothingTheWheelsFollowTheDriversHandAtOnce) {
    Park(kFirstCar);
    CarController& controller = *car->GetCarController();
    controller.smoothInput = false;
    Drive({.steer = 1}, 0.1f);
    EXPECT_EQ(controller.steering, 1);
    EXPECT_EQ(car->GetAxles()->frontAxle.leftWheel->steering, 1);
    Drive({.steer = -0.5f}, 0.1f);
    EXPECT_EQ(controller.steering, -0.5f);
}

// The computer's driver holds the gear it starts in until asked for first, and from first on leaves the gearbox alone.
TEST_F(CarHandlingTest, AComputerDriverAsksForItsGearsAsThePlayersTouchDriverDoes) {
    Park(kFirstCar);
    Drivetrain& drivetrain = *car->GetDrivetrain();
    drivetrain.autoReverse = false;
    Object& owner = car->GetCarController()->Owner();
    car->GetCarController()->SetEnabled(false);
    CarControllerAI& driver = owner.Add<CarControllerAI>();
    owner.Get<CarDynamics>()->carController = driver;
    RunFrames(3);
    EXPECT_EQ(driver.inputTargetGear, drivetrain.neutral);
    EXPECT_EQ(drivetrain.gear, drivetrain.neutral);

    driver.inputTargetGear = driver.targetForwardValue;
    EXPECT_TRUE(RunUntil([&] { return driver.inputTargetGear == driver.targetAutomaticValue; }, 3));
    EXPECT_EQ(drivetrain.gear, drivetrain.first);
}

TEST_F(CarHandlingTest, ASecondSetupLeavesTheDriftHelpersBaseInertiaAlone) {
    Park(kFirstCar);
    const Vector3 inertia = car->Rigidbody()->InertiaTensor();
    AccelerateTo(50);
    // Set up again in mid-drift, while the helper holds the inertia raised.
    CarDynamics::CarFinishedSetup->Raise();
    Drive({.throttle = 1, .steer = 1, .handbrake = 1}, 1.5f);
    Drive({.brake = 1}, 10, [&] { return Kmh() < 1; });
    Drive({}, 1);
    EXPECT_LT(Distance(car->Rigidbody()->InertiaTensor(), inertia), inertia.Length() * 0.01f);
}

TEST_F(CarHandlingTest, ACarThatMayNotDriveIsHeldEvenWhenPushed) {
    Park(kFirstCar);
    car->SetCanDrive(false);
    Drive({.throttle = 1}, 1);
    car->Rigidbody()->SetVelocity(car->Owner().Forward() * 3);
    Drive({.throttle = 1}, 3);
    EXPECT_LT(car->Velocity(), 0.1f);
    EXPECT_LT(Distance(Position(), Vector3::Zero()), 2);
}

TEST_F(CarHandlingTest, AGearAskedForBeforeTheCarMayDriveLeavesItInNeutralUntilTheNext) {
    Park(kFirstCar);
    car->SetManualReverse(true);  // As with the gear stick, where the player's gears count.
    car->SetCanDrive(false);
    PlayerInput::Instance().GearUp();
    car->SetCanDrive(true);
    Drive({.throttle = 1}, 2);
    EXPECT_EQ(car->GetDrivetrain()->gear, car->GetDrivetrain()->neutral);
    EXPECT_LT(Kmh(), 1);

    PlayerInput::Instance().GearUp();
    Drive({.throttle = 1}, 2);
    EXPECT_GE(car->GetDrivetrain()->gear, car->GetDrivetrain()->first);
    EXPECT_GT(Kmh(), 10);
}

TEST_F(CarHandlingTest, StoppingTheEngineFreezesTheCarAndEndsItsSound) {
    Park(kLayeredSoundCar);
    const Ref<SoundController> sound = car->Owner().Get<SoundController>();
    ASSERT_TRUE(sound);
    car->StopEngine();
    EXPECT_TRUE(car->Rigidbody()->IsKinematic());
    EXPECT_TRUE(sound->IsFinished());
}

class DrivetrainSessionTest : public SessionTest {};

// The wheels are let go by the start of play, also for a car that comes while play already runs.
TEST_F(DrivetrainSessionTest, ACarMadeDuringPlayIsLetGoByTheNextStartOfPlay) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    Object& late = Templates::Require("Prefabs/PerLevel/Vehicles/Car1/Normal/Car")
                       .Clone(Vector3(30, 0, 0), Quaternion::Identity());
    RunFrames(2);
    const Ref<Drivetrain> drivetrain = late.GetInChildren<Drivetrain>();
    EXPECT_TRUE(drivetrain->blockWheels);
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_FALSE(drivetrain->blockWheels);
}

}  // namespace
}  // namespace game
