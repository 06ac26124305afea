/*
 * Flies a cloned helicopter over a Road collider and checks its engine force, hover, banking,
 * ceiling, rotor strikes and weapons. Input reaches it two ways: remote values on PlayerInput for
 * collective and cyclic, and held keys on InputFeed for roll and fire. Tests that need a certain
 * engine force switch EnableControls off and write CurEngineForce themselves, then measure within
 * a few frames because the force drains. The others climb with LiftTo and let the flight settle
 * before they measure.
 */
#include "game/input/player_input.h"
#include "game/vehicles/aircraft/heli_controller.h"
#include "game/vehicles/aircraft/heli_propeller.h"
#include "game/vehicles/aircraft/heli_weapons.h"
#include "platform/input/input_feed.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// The helicopter above an endless field, flown by remote values.
class HelicopterTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Spawn(R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [3000, 2, 3000]}}})");
        heli = Templates::Require("Prefabs/PerLevel/Vehicles/Helicopter/Normal/Car")
                   .Clone({0, 0, 0}, Quaternion::Identity())
                   .GetInChildren<HeliController>();
        body = heli->Owner().Get<RigidBody>();
        PlayerInput::Instance().SetUseRemote(true);
        RunFrames(2);
    }

    /// Climbs on the collective to about a height, then lets go of it.
    void LiftTo(float height) {
        // The frame limit ends the climb even if the height is never reached, so a helicopter that
        // does not lift fails a later check rather than looping forever. The height is a lower
        // bound: the climb carries on after the collective is let go, which is why callers run
        // some seconds more.
        PlayerInput::Instance().SetThrottle(1);
        for (int i = 0; i < 1000 && heli->Owner().Position().y < height; ++i) RunFrames(1);
        PlayerInput::Instance().SetThrottle(0);
    }

    float Engine() const { return heli->GetEngineForceValue(); }

    Ref<HeliController> heli;
    Ref<RigidBody> body;
};

TEST_F(HelicopterTest, LetGoInFlightTheEngineSettlesAtNineTenthsAndTheHelicopterHovers) {
    LiftTo(8);
    // The climb coasts on, for the drag is slight; the hold then keeps it all but level.
    RunSeconds(16);
    EXPECT_NEAR(Engine(), 0.9f, 0.02f);
    const float height = heli->Owner().Position().y;
    RunSeconds(1);
    EXPECT_NEAR(heli->Owner().Position().y, height, 0.5f);
    EXPECT_LT(body->Velocity().Length(), 0.5f);
}

TEST_F(HelicopterTest, OnlyAFullCollectiveCountsAndWithoutControlsTheEngineWindsDown) {
    LiftTo(15);
    RunSeconds(4);
    // Half a collective is no collective at all: no hold, no climb, only the steady loss.
    PlayerInput::Instance().SetThrottle(0.5f);
    float before = heli->CurEngineForce;
    RunSeconds(1);
    // The steady loss is 0.6 of engine force a second, whatever MaxEngineForce is.
    EXPECT_NEAR(before - heli->CurEngineForce, 0.6f, 0.05f);

    heli->EnableControls = false;
    before = heli->CurEngineForce;
    RunSeconds(1);
    // Without controls, 0.3 of the maximum drains each second on top of the steady 0.6.
    EXPECT_NEAR(before - heli->CurEngineForce, 0.3f * heli->MaxEngineForce + 0.6f, 1);
    RunSeconds(5);
    // By now six seconds have passed, enough to drain 1.8 times the maximum, so the force must
    // stop at exactly zero and not go negative.
    EXPECT_EQ(heli->CurEngineForce, 0);
}

TEST_F(HelicopterTest, TheRollKeysBankTheWayTheyPointLikeTheCyclic) {
    // Gives the height of the right axis' tip near the end of the push: negative means the right
    // side is down. A limit of 0.05 is a bank of about 3 degrees. The key and the cyclic are both
    // released before the last four seconds, so that one case's input does not run on into the
    // next.
    const auto bankAfter = [&](std::optional<Key> key, float cyclic) {
        LiftTo(20);
        RunSeconds(3);
        if (key) InputFeed::SetKey(*key, true);
        PlayerInput::Instance().SetCyclicLeftRight(cyclic);
        RunSeconds(0.6);
        if (key) InputFeed::SetKey(*key, false);
        PlayerInput::Instance().SetCyclicLeftRight(0);
        const float rightWingUp = heli->Owner().Right().y;
        RunSeconds(4);
        return rightWingUp;
    };
    // The cyclic sets the direction that counts as right; L and Keypad6 must agree with it, J and
    // Keypad4 must oppose it.
    EXPECT_LT(bankAfter(std::nullopt, 1), -0.05f);
    EXPECT_LT(bankAfter(Key::L, 0), -0.05f);
    EXPECT_LT(bankAfter(Key::Keypad6, 0), -0.05f);
    EXPECT_GT(bankAfter(Key::J, 0), 0.05f);
    EXPECT_GT(bankAfter(Key::Keypad4, 0), 0.05f);
}

TEST_F(HelicopterTest, OnItsSideItLosesThrustAndAboveTheCeilingItIsPulledDown) {
    LiftTo(10);
    RunSeconds(2);
    const float normal = heli->CurAcceleration();
    heli->Owner().SetRotation(Quaternion::Euler(0, 0, 90));
    RunSeconds(0.1);
    EXPECT_LT(heli->CurAcceleration(), normal - 0.5f);

    heli->Owner().SetPose({0, heli->MaxHeight + 20, 0}, Quaternion::Identity());
    // Clears the speed left from the flight on its side, so that the fall measured below arises in
    // the half second that follows.
    body->SetVelocity(Vector3::Zero());
    RunSeconds(0.5);
    EXPECT_LT(body->Velocity().y, -3);
}

TEST_F(HelicopterTest, TheRotorSpinsAndShowsWithTheEngineAndStrikesKickTheHelicopterRound) {
    const Ref<HeliPropeller> rotor = heli->Owner().FindChild("MainRotor")->Get<HeliPropeller>();
    heli->EnableControls = false;
    heli->CurEngineForce = 0.5f * heli->MaxEngineForce;
    const Quaternion before = rotor->HeliBlades->LocalRotation();
    // One frame only: the force set above already drains with the controls off, and the turn must
    // stay well under half a circle for the angle between two rotations to give the true amount.
    RunFrames(1);
    const float turned = Angle(before, rotor->HeliBlades->LocalRotation());
    EXPECT_NEAR(turned / Time::FixedStep(), 300, 300 * 0.1f);  // In degrees a second, give or take a slower step.
    // At half engine the blur's alpha is about 0.3, so the blades are only partly shown as a disc.
    EXPECT_NEAR(rotor->BladesBlur->Get<Renderer>()->OwnMaterial()->GetColor("_Color").a, 0.3f, 0.02f);

    // A light box in the blades at full engine: thrown, and a kick of its mass.
    heli->EnableControls = true;
    LiftTo(20);
    RunSeconds(2);
    Object& box = Spawn(
        R"({"components": {"RigidBody": {"mass": 4, "useGravity": false}, "BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    // Three units ahead of the hub puts the box within the blades' sweep. It has no gravity, so it
    // does not fall out of reach, and a rise afterwards is the blades' doing.
    box.SetPosition(rotor->Owner().Position() + heli->Owner().Forward() * 3);
    const Vector3 placed = box.Position();
    RunFrames(3);
    EXPECT_TRUE(rotor->IsHitting());
    EXPECT_TRUE(heli->HeliBladesHitting);
    // The kick follows the mass of what was struck: 4 for this box.
    EXPECT_NEAR(rotor->HitForce(), 4, 0.5f);
    RunFrames(3);
    EXPECT_GT(box.Position().y, placed.y);
}

TEST_F(HelicopterTest, SlowBladesStrikeNothing) {
    const Ref<HeliPropeller> rotor = heli->Owner().FindChild("MainRotor")->Get<HeliPropeller>();
    heli->EnableControls = false;
    // Half of the force used in the rotor test above, and too little for a strike, though the box
    // lies in the same place. Being kinematic, the box cannot drift away and so pass the test by
    // being missed.
    heli->CurEngineForce = 0.25f * heli->MaxEngineForce;
    Object& box = Spawn(
        R"({"components": {"RigidBody": {"mass": 4, "isKinematic": true}, "BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    box.SetPosition(rotor->Owner().Position() + heli->Owner().Forward() * 3);
    RunFrames(3);
    EXPECT_FALSE(rotor->IsHitting());
    EXPECT_FALSE(heli->HeliBladesHitting);
}

TEST_F(HelicopterTest, TheGunAndRocketsPushWhatTheyStrikeOnceTheShotGetsThereAndRunOut) {
    const Ref<HeliWeapons> weapons = heli->Owner().GetInChildren<HeliWeapons>();
    // Two rockets are few enough to be used up while the key is held below.
    weapons->Rockets = 2;
    const Vector3 gun = At(weapons->WeaponsPivot, 0)->Position();
    Object& target = Spawn(
        R"({"components": {"RigidBody": {"mass": 50, "useGravity": false}, "BoxCollider": {"size": [4, 4, 1]}}})");
    // With a depth of 1 its near face is 20 ahead of the gun. Neither body has gravity, so a
    // velocity on either comes from a shot.
    target.SetPosition(gun + Vector3(0, 0, 20.5f));
    Object& bystander = Spawn(R"({"components": {"RigidBody": {"mass": 5, "useGravity": false}, "BoxCollider": {}}})");
    // Six to the side is outside the target's half width of 2, so bullets aimed at the target pass
    // it by.
    bystander.SetPosition(gun + Vector3(6, 0, 20));
    RunFrames(2);

    heli->EnableControls = false;
    InputFeed::SetKey(Key::Control, true);
    // Holding the trigger without controls fires nothing. The key stays down, so the first frame
    // with controls fires the first bullet.
    RunSeconds(0.3);
    EXPECT_EQ(weapons->BulletsLeft(), 200);

    heli->EnableControls = true;
    RunFrames(1);
    EXPECT_EQ(weapons->BulletsLeft(), 199);
    EXPECT_EQ(target.Get<RigidBody>()->Velocity(), Vector3::Zero());  // The shot is still on its way.
    RunSeconds(0.35);
    InputFeed::SetKey(Key::Control, false);
    EXPECT_GT(target.Get<RigidBody>()->Velocity().z, 0);
    // In 0.35 seconds three more bullets follow the first, 199 down to 196; the tolerance covers a
    // shot falling on either side of the end.
    EXPECT_NEAR(weapons->BulletsLeft(), 196, 1);  // One every tenth of a second.
    EXPECT_EQ(bystander.Get<RigidBody>()->Velocity(), Vector3::Zero());

    // A rocket blows the bystander away as well; two, and the launchers are empty.
    InputFeed::SetKey(Key::Alt, true);
    RunSeconds(2.5);
    InputFeed::SetKey(Key::Alt, false);
    EXPECT_EQ(weapons->RocketsLeft(), 0);
    EXPECT_GT(bystander.Get<RigidBody>()->Velocity().Length(), 0.3f);
}

}  // namespace
}  // namespace game
