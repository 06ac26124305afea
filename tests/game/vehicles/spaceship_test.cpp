/*
 * Checks that thrusters move and turn a ship as its thrust model says, and that the touch
 * controller passes on the right inputs. Ship spawns a body with one thruster and a controller
 * whose inputs the test sets, and stores references to both. The tests then run for a fixed time
 * and compare velocities with what force and mass give.
 */
#include "game/vehicles/spaceship/spaceship.h"

#include "game/input/driving/touch_screen_car_controller.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// Gives the ship fixed inputs.
class FixedSpaceshipController : public SpaceshipController {
public:
    // Read afresh at each GetInput, so a test can change them after the ship is spawned.
    float throttle = 0, horizontalTurn = 0, verticalTurn = 0;

    void GetInput(float& throttleOut, float& brakes, float& spinAngle, float& verticalTurnOut,
                  float& horizontalTurnOut) override {
        throttleOut = throttle;
        // Written on every call, since the caller's variables may hold anything beforehand.
        brakes = spinAngle = 0;
        verticalTurnOut = verticalTurn;
        horizontalTurnOut = horizontalTurn;
    }
};

// Registers the class under its base, so that the spawn text can name it as a component and the
// ship can find it as a SpaceshipController.
REGISTER(FixedSpaceshipController, SpaceshipController) {}

/// A weightless ship of 1000 kg, without drag, with one thruster of a kind at its tail, facing backwards.
class SpaceshipTest : public EngineTest {
public:
    // Doubled braces are fmt's way of writing a literal brace; the single pairs take model,
    // thruster and force. Each call points controller and body at the new ship, so the one before
    // can no longer be reached through them.
    Spaceship& Ship(std::string_view model, std::string_view thruster, float maxForce) {
        Object& ship = Spawn(fmt::format(R"({{
            "components": {{"RigidBody": {{"mass": 1000, "useGravity": false, "angularDrag": 0}},
                            "BoxCollider": {{"size": [2, 1, 4]}},
                            "Spaceship": {{"type": "{}", "centerOfMass": "Centre"}}, "FixedSpaceshipController": {{}}}},
            "children": [{{"name": "Centre"}},
                         {{"name": "Jet", "position": [0, 0, -2], "rotation": [0, 180, 0],
                           "components": {{"Thruster": {{"type": "{}", "maxForce": {}}}}}}}]}})",
                                         model, thruster, maxForce));
        controller = ship.Get<FixedSpaceshipController>();
        body = ship.Get<RigidBody>();
        return *ship.Get<Spaceship>();
    }

    Ref<FixedSpaceshipController> controller;
    Ref<RigidBody> body;
};

TEST_F(SpaceshipTest, EachThrustModelDrivesTheShipTheWayItsThrusterPushes) {
    struct Case {
        std::string_view model;
        float maxForce, throttle;
        float expectedSpeed;  ///< Forwards, after a second.
    };
    // Half of 2000 pushes 1000 kg at 1 m/s/s; the straight model turns 10000 into 1 m/s/s.
    for (const Case& c :
         {Case{"AtPosition", 2000, 0.5f, 1}, Case{"Relative", 2000, 0.5f, 1}, Case{"Simple", 10000, 1, 1}}) {
        Ship(c.model, "Forward", c.maxForce);
        controller->throttle = c.throttle;
        RunSeconds(1);
        EXPECT_NEAR(body->Velocity().z, c.expectedSpeed, 0.05f) << c.model;
        EXPECT_NEAR(body->Velocity().x, 0, 1e-3f) << c.model;
        // Ships spawn at the same place, so the old one is destroyed and a frame run before the
        // next, or the two colliders would overlap and push each other.
        body->Owner().Destroy();
        RunFrames(1);
    }
}

TEST_F(SpaceshipTest, AVerticalThrusterNeverActsAndNoInputIsNoThrust) {
    for (std::string_view thruster : {"Vertical", "Forward"}) {
        Ship("AtPosition", thruster, 5000);
        controller->verticalTurn = 1;
        RunSeconds(1);
        // Exact zero is possible because the ship has no gravity and no force acts at all. The
        // vertical thruster ignores a full vertical turn, and the forward one gets no throttle.
        EXPECT_EQ(body->Velocity(), Vector3::Zero()) << thruster;
        EXPECT_EQ(body->AngularVelocity(), Vector3::Zero()) << thruster;
        body->Owner().Destroy();
        RunFrames(1);
    }
}

TEST_F(SpaceshipTest, HorizontalThrustersTurnTheShipRightForAPositiveTurn) {
    Ship("Simple", "Horizontal", 100000);
    controller->horizontalTurn = 1;
    RunSeconds(1);
    // In the simple model 100000 turns this ship by 10 degrees in a second; a positive angle about
    // y is a turn to the right.
    EXPECT_NEAR(body->Owner().EulerAngles().y, 10, 0.2f);

    Ship("AtPosition", "Horizontal", 3000);
    controller->horizontalTurn = 1;
    RunSeconds(0.5);
    // The AtPosition model pushes off the centre of mass and so builds up angular velocity, which
    // is why the spin is checked here and not an angle.
    EXPECT_GT(body->AngularVelocity().y, 0.1f);
}

TEST_F(SpaceshipTest, TheTouchControllerGivesThrottleBrakesAndSteeringOnly) {
    Object& ship = Spawn(R"({"components": {"TouchSpaceshipController": {}}})");
    PlayerInput& input = PlayerInput::Instance();
    input.SetUseRemote(true);
    input.SetThrottle(0.7f);
    input.SetBrakes(0.2f);
    input.SetSteer(-0.4f);
    // Set so that a controller passing the cyclic on as a vertical turn would be noticed.
    input.SetCyclicUpDown(1);
    // Starting at 9, an output that GetInput leaves unwritten fails the comparison, including
    // those expected to be zero.
    float throttle = 9, brakes = 9, spin = 9, vertical = 9, horizontal = 9;
    ship.Get<TouchSpaceshipController>()->GetInput(throttle, brakes, spin, vertical, horizontal);
    EXPECT_EQ(Vector3(throttle, brakes, horizontal), Vector3(0.7f, 0.2f, -0.4f));
    EXPECT_EQ(Vector2(spin, vertical), Vector2::Zero());
}

}  // namespace
}  // namespace game
