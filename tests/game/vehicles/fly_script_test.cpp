/*
 * Flies a cloned turboprop over a runway collider and checks when a touch counts as a crash, how
 * the throttle moves the airplane between its states, and what a crash leaves behind. The fixture
 * builds the scene and switches PlayerInput to remote values, so a test flies by setting a
 * throttle and running frames. The speed that the crash rule goes by sits behind a static
 * accessor, and tests write it directly instead of flying up to it.
 */
#include "game/vehicles/aircraft/fly_script.h"

#include "game/input/player_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// The turboprop held over an endless runway, flown by remote values.
class FlyScriptTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        runway = Spawn(
            R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [9000, 2, 9000]}}})");
        // Has no Road layer, so it counts as ground off the runway. It spans 4995 to 5005 along z,
        // clear of the runway's edge at 4500.
        grass = Spawn(R"({"components": {"BoxCollider": {"center": [0, -1, 5000], "size": [10, 2, 10]}}})");
        airplane = Templates::Require("Prefabs/PerLevel/Vehicles/Turboprop/Normal/Car")
                       .Clone({0, 40, 0}, Quaternion::Identity())
                       .GetInChildren<FlyScript>();
        PlayerInput::Instance().SetUseRemote(true);
        RunFrames(2);
    }

    /// A collision that touches something with one part of the airplane.
    Collision Touching(Object& other, std::string_view part) const {
        // An empty part stands for the airplane's own collider; any other name must be an existing
        // child, since the result of FindChild is dereferenced.
        const Ref<Collider> own =
            (part.empty() ? airplane->Owner() : *airplane->Owner().FindChild(part)).Get<Collider>();
        return {.object = other,
                .collider = other.Get<Collider>(),
                .ownCollider = own,
                .contacts = {{.point = other.Position(), .ownCollider = own, .otherCollider = other.Get<Collider>()}}};
    }

    Ref<Object> runway, grass;
    Ref<FlyScript> airplane;
};

TEST_F(FlyScriptTest, OnlyTheWheelsMayTouchTheRunwayAndOnlyBelowTheLandingSpeed) {
    struct Case {
        bool onRunway;
        std::string_view part;
        float speed;
        bool crash;
    };
    // The limit itself already crashes: the nose wheel passes at 169 and fails at 170. The body on
    // the runway and a wheel on the grass crash even at 20.
    for (const Case& c :
         {Case{true, "NoseWheel", 169, false}, Case{true, "LeftWheel", 10, false}, Case{true, "NoseWheel", 170, true},
          Case{true, "", 20, true}, Case{false, "RightWheel", 20, true}}) {
        FlyScript::speedAirPlane() = c.speed;
        EXPECT_EQ(airplane->canAirPlaneCrash(Touching(c.onRunway ? *runway : *grass, c.part)), c.crash)
            << c.part << " at " << c.speed;
    }
    EXPECT_FALSE(airplane->canAirPlaneCrash(Collision{.object = runway}));
}

TEST_F(FlyScriptTest, ItStaysPinnedUntilThrottleAndSinksWhenTheThrottleIsOffInTheAir) {
    PlayerInput::Instance().SetThrottle(0.005f);
    RunSeconds(1);
    // Such a faint throttle must not release the airplane: after a second it is still exactly 1.3
    // above the height the clone was given.
    EXPECT_EQ(airplane->Owner().Position(), Vector3(0, 41.3f, 0));

    // Past a quarter of full thrust, so that letting go slows it.
    PlayerInput::Instance().SetThrottle(1);
    RunSeconds(5);
    EXPECT_GT(airplane->Speed(), 40);
    EXPECT_EQ(airplane->GameState(), AirPlaneState::inAirSpeedUp);

    PlayerInput::Instance().SetThrottle(0);
    RunSeconds(0.5);
    EXPECT_EQ(airplane->GameState(), AirPlaneState::inAirSpeedDown);
    const float height = airplane->Owner().Position().y;
    RunFrames(10);
    // Ten frames at 0.1 each make a drop of 1; with 0.05 of slack, more than 0.95 must be lost.
    EXPECT_LT(airplane->Owner().Position().y, height - 10 * 0.1f + 0.05f);
}

TEST_F(FlyScriptTest, ACrashBlowsTheAirplaneUpWhereItWas) {
    FlyScript::speedAirPlane() = 200;
    // Read before the crash, as the explosion is later compared with the place the airplane had
    // then.
    const Vector3 where = airplane->Owner().Position();
    EXPECT_TRUE(FlyScript::CanAirPlaneCrash(Touching(*runway, "NoseWheel")));
    EXPECT_TRUE(FlyScript::exp());
    EXPECT_FALSE(airplane->Owner().IsActiveSelf());
    EXPECT_TRUE(airplane->explosion->IsActive());
    EXPECT_EQ(airplane->explosion->Position(), where);
}

}  // namespace
}  // namespace game
