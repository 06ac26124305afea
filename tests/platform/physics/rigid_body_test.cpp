/*
 * Checks rigid bodies and joints by running many fixed steps and comparing the motion with
 * formulas or limits. It covers forces, mass and inertia, fast bodies against thin walls, sliding,
 * sleeping, interpolation, freezes and joints. Steps last 0.02 s, so 50 steps make one second, and
 * most expected positions are speed times time. Tests that loop over many cases destroy each body
 * at the end of its round, so that it does not get in the way of the next.
 */
#include "platform/physics/joint.h"
#include "platform/render/mesh.h"
#include "tests/platform/physics/physics_test.h"

namespace platform {
namespace {

using RigidBodyTest = PhysicsTest;
constexpr Vector3 kCarSize{1.8f, 1.2f, 4.2f};

TEST_F(RigidBodyTest, ForcesAndDragFollowTheirFormulas) {
    RigidBody& body = Floating(Crate("Crate", {}), {10, 0, 0});
    // A unit cube of mass 6 has an inertia of 6 / 6 = 1 about each axis, which keeps the torque
    // below easy to follow.
    body.SetMass(6);
    body.drag = 5;
    body.AddForce({0, 300, 0});
    body.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    body.AddTorque({0, 50, 0});
    RunSteps();
    // The force adds 300 / 6 * 0.02 = 1, the velocity change ignores mass and adds 2, and the drag
    // then takes 5 * 0.02, a tenth, off everything.
    EXPECT_THAT(body.Velocity(), IsNear(Vector3(10, 1, 2) * 0.9f, 1e-4));
    EXPECT_THAT(body.AngularVelocity(), IsNear(Vector3(0, 1, 0), 1e-4));
    EXPECT_GT(body.Owner().Forward().x, 0) << "a positive turn about up is to the right";
    // A point one unit ahead of the centre, turning at 1 radian a second about up, moves to the
    // right at speed 1.
    EXPECT_THAT(body.PointVelocity(body.WorldCenterOfMass() + Vector3::Forward()) - body.Velocity(),
                IsNear(Vector3::Right(), 1e-4));
    EXPECT_THROW(body.AddForce({NAN, 0, 0}), Fault);
}

TEST_F(RigidBodyTest, GathersTheCollidersBelowItDownToTheNextBody) {
    RigidBody& body = Floating(Body(Object::Create("Dumbbell")));
    body.SetMass(12);
    Box("Left", {-1, 0, 0}, Vector3::One(), body.Owner());
    BoxCollider& right = Box("Right", {3, 0, 0}, Vector3::One(), body.Owner());
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vector3(1, 0, 0), 1e-4));
    // Each cube holds half the mass, 6, and lies 2 from the common centre. About x that gives 1 +
    // 1, and about y and z 2 * (1 + 6 * 2 * 2) = 50.
    EXPECT_THAT(body.InertiaTensor(), IsNear(Vector3(2, 50, 50), 1e-3));

    // A body of its own takes the right cube out of the dumbbell at once, before any step runs.
    RigidBody& loose = Floating(Body(right.Owner()));
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vector3(-1, 0, 0), 1e-4));
    body.SetVelocity({0, 5, 0});
    RunSteps(50);
    EXPECT_THAT(body.Owner().Position(), IsNear(Vector3(0, 5, 0), 1e-3));
    EXPECT_THAT(loose.Owner().Position(), IsNear(Vector3(3, 0, 0), 1e-3)) << "a nested body is not carried along";
}

TEST_F(RigidBodyTest, RewritingTheMassEveryStepMovesNothing) {
    Ground();
    RigidBody& resting = Crate("Resting", {250, 0.6f, 250}, kCarSize);
    RigidBody& floating = Floating(Crate("Floating", {-250, 9, 250}, kCarSize));
    // Tilted so that its inertia axes do not line up with the world's.
    floating.Owner().SetEulerAngles({20, 30, 40});
    resting.SetMass(1200);
    // Lets the car settle on the ground, so that the drift is measured from rest.
    RunSteps(20);
    const Vector3 start = resting.Position();
    for (int step = 0; step < 3000; ++step) {
        const float wave = std::sin(step * 0.7f);
        for (RigidBody* body : {&resting, &floating}) {
            // A sleeping body would stand still anyway and hide the drift that this looks for.
            body->WakeUp();
            // The factor runs from 1 to 7, so the inertia stays positive.
            body->SetInertiaTensor(Vector3(1500, 1800, 400) * (4 + 3 * wave));
            body->SetInertiaTensorRotation(Quaternion::Euler(5 * wave, 0, 0));
            body->SetCenterOfMass({0, -0.3f * wave, 0.2f * wave});
        }
        ASSERT_THAT(resting.InertiaTensor(), IsNear(Vector3(1500, 1800, 400) * (4 + 3 * wave), 0.01));
        RunSteps();
    }
    RecordProperty("resting_drift_m", fmt::to_string(Distance(resting.Position(), start)));
    EXPECT_THAT(resting.Owner().Position(), IsNear(start, 1e-3));
    EXPECT_THAT(floating.Owner().Position(), IsNear(Vector3(-250, 9, 250), 1e-5));
    EXPECT_LT(Angle(floating.Owner().Rotation(), Quaternion::Euler(20, 30, 40)), 1e-3);
}

TEST_F(RigidBodyTest, NothingPassesThroughAThinWallAtSeventyMetresASecond) {
    // At 70 a body covers 1.4 in a step, far more than the wall and the small box measure
    // together, so comparing positions step by step could miss the wall entirely.
    Box("Wall", {0, 0, 20}, {400, 400, 0.1f});
    for (const Vector3 size : {kCarSize, Vector3(0.2f, 0.2f, 0.2f)}) {
        for (const float yaw : {0.0f, 10.0f, 45.0f, 90.0f}) {
            // The starts are a quarter of a step's travel apart, so the body comes to the wall at
            // different points within a step.
            for (const float start : {0.0f, 0.35f, 0.7f, 1.05f}) {
                RigidBody& car = Floating(Crate("Car", {0, 0, start}, size), {0, 0, 70});
                car.SetMass(1200);
                car.Owner().SetEulerAngles({yaw / 9, yaw, 0});
                float furthest = 0;
                for (int step = 0; step < 50; ++step) {
                    RunSteps();
                    furthest = Max(furthest, car.Position().z);
                }
                // Unhindered, the body would get 70 far in these 50 steps.
                EXPECT_LT(furthest, 20) << "size " << size.z << ", yaw " << yaw << ", start " << start;
                car.Owner().DestroyNow();
            }
        }
    }
}

TEST_F(RigidBodyTest, SlidesOverTheSeamsBetweenRoadBoxes) {
    const auto ice = std::make_shared<PhysicsMaterial>();
    ice->friction = 0;
    // The minimum of both surfaces wins, so the pair slides freely whatever the body is made of.
    ice->frictionCombine = SurfaceCombine::Minimum;
    for (int i = -1; i < 80; ++i) {
        // Besides the joins every 3 along z, the two rows meet at x 0, under bodies that start at
        // x 0.3. The rows are long enough for the fastest run of 53 * 4 = 212.
        for (const float x : {-5.0f, 5.0f}) Box("Road", {x, -0.5f, i * 3.0f}, {10, 1, 3}).material = ice;
    }
    const std::vector<std::function<void(Object&)>> colliders = {
        [](Object& object) {
            object.Add<BoxCollider>().SetSize({1.8f, 1, 4.2f});
        },
        [](Object& object) { object.Add<SphereCollider>(); },
        [](Object& object) { object.Add<CapsuleCollider>().SetDirection(2); },
        [](Object& object) { object.Add<MeshCollider>().SetMesh(Resources::Require<Mesh>("Builtin/Cube")); }};
    for (int kind = 0; kind < Count(colliders); ++kind) {
        for (const float speed : {1.0f, 11.0f, 53.0f}) {
            RigidBody& body = Body(Object::Create("Sledge"));
            colliders[kind](body.Owner());
            body.Owner().SetPose({0.3f, 0.5f, 0}, Quaternion::Euler(0, 20, 0));
            RunSteps(20);
            body.SetVelocity({0, 0, speed});
            const float start = body.Position().z;
            float highest = 0;
            for (int step = 0; step < 200; ++step) {
                RunSteps();
                highest = Max(highest, body.Position().y);
            }
            // 200 steps are 4 seconds. A body that caught on an edge would fall behind.
            EXPECT_NEAR(body.Position().z - start, speed * 4, 0.1) << "kind " << kind << " at " << speed;
            // Each shape rests with its centre at 0.5, so this allows a hop of 2 cm.
            EXPECT_LT(highest, 0.52) << "kind " << kind << " at " << speed;
            body.Owner().DestroyNow();
        }
    }
}

TEST_F(RigidBodyTest, AStackSleepsAndWakesWhenItsSupportGoes) {
    BoxCollider& ground = Ground();
    RigidBody& lower = Crate("Lower", {0, 0.6f, 0});
    RigidBody& upper = Crate("Upper", {0.1f, 1.7f, 0});
    RunSteps(100);
    EXPECT_TRUE(lower.IsSleeping() && upper.IsSleeping());
    EXPECT_THAT(upper.Position(), IsNear(Vector3(0.1f, 1.5f, 0), 0.02));
    // Sleeping bodies are not simulated, so losing the ground has to wake the lower crate and,
    // through it, the upper one.
    ground.SetEnabled(false);
    RunSteps(25);
    // Half a second of free fall is about 1.2, which takes the crate from 1.5 to about 0.3.
    EXPECT_LT(upper.Position().y, 0.5);
}

TEST_F(RigidBodyTest, CanBePlacedAndGivenSpeedWhileTimeStandsStill) {
    RigidBody& body = Floating(Crate("Car", {}), {0, 0, 30});
    body.interpolate = true;
    RunFrames(7);
    Time::SetScale(0);
    RunFrames();
    body.Owner().SetPose({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    body.SetVelocity({10, 0, 0});
    RunFrames(10);
    EXPECT_THAT(body.Owner().Position(), IsNear(Vector3(5, 0, 0), 1e-5));
    // The collider has to be found at the new place although no step has run since the move.
    EXPECT_TRUE(Physics::Raycast({{5, 3, 0}, Vector3::Down()}));
    Time::SetScale(1);
    RunSteps(50);
    // One second at speed 10 leads from 5 to 15. The tolerance is one step's travel of 0.2 and a
    // little more, because the earlier frames may have left part of a step over.
    EXPECT_THAT(body.Position(), IsNear(Vector3(15, 0, 0), 0.21));
}

TEST_F(RigidBodyTest, InterpolationMovesEvenlyAndLeavesTheStepsExact) {
    RigidBody& body = Floating(Crate("Car", {}), {0, 0, 30});
    body.interpolate = true;
    RunFrames(3);
    for (int frame = 0; frame < 57; ++frame) {
        const float before = body.Owner().Position().z;
        // The object is shown between two steps here. Writing its rotation must not write that
        // in-between position back to the body, or the final position would be off.
        body.Owner().SetEulerAngles({0, frame * 1.0f, 0});
        RunFrames();
        // A frame of 1/60 s at speed 30 moves 0.5, although frames and steps do not coincide.
        ASSERT_NEAR(body.Owner().Position().z - before, 0.5, 1e-3);
    }
    EXPECT_NEAR(body.Position().z, 30, 1e-3);
}

TEST_F(RigidBodyTest, FreezesHoldAndKinematicBodiesDoNotYield) {
    RigidBody& plank = Crate("Plank", {}, {1, 0.2f, 4});
    plank.Owner().SetEulerAngles({0, 90, 0});
    // The freezes count in the body's own axes: what stays free is its x axis, which points along
    // the world's negative z after the turn.
    plank.SetConstraints(Freeze::Position | Freeze::RotationY | Freeze::RotationZ);
    // The torque of this force, (5, -10, -20), has a part about every axis, so the frozen ones are
    // really pushed against.
    plank.AddForceAtPosition({0, -10, 5}, {2, 0, 0.5f});
    RunSteps(20);
    EXPECT_THAT(plank.Position(), IsNear(Vector3::Zero(), 1e-5));
    EXPECT_THAT(plank.Owner().Right(), IsNear(Vector3::Back(), 1e-4));
    EXPECT_LT(plank.Owner().Forward().y, -0.05);

    RigidBody& shelf = Crate("Shelf", {20, 0, 0});
    shelf.SetKinematic(true);
    RigidBody& load = Crate("Load", {20, 2, 0});
    RunSteps(80);
    EXPECT_THAT(load.Position(), IsNear(Vector3(20, 1, 0), 0.02));
    // The shelf falls as soon as it is no longer kinematic, and the load goes down with it.
    shelf.SetKinematic(false);
    RunSteps(25);
    EXPECT_LT(load.Position().y, 0);
}

TEST_F(RigidBodyTest, AHingeStopsAtItsLimits) {
    RigidBody& door = Floating(Crate("Door", {0, 0, 1}, {0.1f, 2, 2}));
    HingeJoint& hinge = door.Owner().Add<HingeJoint>();
    // In the door's own space, which puts the hinge at the world's origin, one unit from the
    // door's centre.
    hinge.anchor = {0, 0, -1};
    hinge.axis = Vector3::Up();
    hinge.minAngle = -20;
    hinge.maxAngle = 120;
    for (const float limit : {hinge.maxAngle, hinge.minAngle}) {
        for (int step = 0; step < 250; ++step) {
            // The part about x pushes across the hinge's axis, which must not give way.
            door.AddTorque({0.5f, Sign(limit), 0});
            RunSteps();
        }
        EXPECT_THAT(door.Position(), IsNear(Quaternion::Euler(0, limit, 0) * Vector3::Forward(), 0.02));
    }
}

TEST_F(RigidBodyTest, ASoftLimitYieldsByItsSpring) {
    RigidBody& arm = Floating(Crate("Arm", {}));
    arm.SetMass(600);
    BallJoint& joint = arm.Owner().Add<BallJoint>();
    joint.swingLimitSpring = {1000, 300};
    for (int step = 0; step < 400; ++step) {
        // The spring's 1000 counts per radian, so this torque holds the arm 15 degrees past the
        // limit.
        arm.AddTorque({0, 1000 * 15 * kDegToRad, 0});
        RunSteps();
    }
    EXPECT_NEAR(arm.Owner().EulerAngles().y, joint.swing1Limit.limit + 15, 1);
}

TEST_F(RigidBodyTest, ATrailerAndATankStayOnATruckThatSwervesAndShiftsItsMass) {
    RigidBody& truck = Floating(Crate("Truck", {}, kCarSize));
    truck.SetMass(5000);
    RigidBody& tank = Floating(Body(Box("Tank", {0, 0, 1}, {0.7f, 0.25f, 0.6f}, truck.Owner()).Owner()));
    tank.SetMass(45);
    // The tank is a child of the truck, but with its own body it is not carried along, so the
    // joint has to hold it.
    tank.Owner().Add<FixedJoint>().connectedBody = truck;
    RigidBody& trailer = Floating(Crate("Trailer", {0, 0, -5}, {2, 2, 8}));
    trailer.SetMass(8000);
    trailer.drag = 0.3f;
    BallJoint& hitch = trailer.Owner().Add<BallJoint>();
    hitch.connectedBody = truck;
    // Three and a half ahead of the trailer's centre at z -5 is z -1.5, the point on the truck
    // compared below.
    hitch.anchor = {0, 0, 3.5f};
    hitch.swing1Limit.limit = 30;
    hitch.lowTwistLimit.limit = -5;
    hitch.highTwistLimit.limit = hitch.swing2Limit.limit = 5;

    float widest = 0;
    for (int step = 0; step < 500; ++step) {
        // Shifting the centre of mass in every step must not pull the joints apart, although the
        // bodies weigh from 45 to 8000.
        truck.SetCenterOfMass({0, 0.3f * std::sin(step * 0.1f), 0});
        truck.AddRelativeForce({0, 0, 60000});
        truck.AddTorque({0, 60000 * std::cos(step * 0.04f), 0});
        RunSteps();
        ASSERT_THAT(trailer.Owner().TransformPoint(hitch.anchor),
                    IsNear(truck.Owner().TransformPoint({0, 0, -1.5f}), 0.05));
        ASSERT_THAT(tank.Owner().LocalPosition(), IsNear(Vector3(0, 0, 1), 0.02));
        widest = Max(widest, Angle(truck.Owner().Forward(), trailer.Owner().Forward()));
    }
    // The swerving has to press the hitch against its swing limit of 30 without breaking through.
    EXPECT_NEAR(widest, 30, 3);

    // Destroying one side must end the joint. Drag takes little in two steps, so a sharp loss of
    // speed would mean that the trailer is held in place.
    truck.Owner().DestroyNow();
    const float speed = trailer.Velocity().Length();
    RunSteps(2);
    EXPECT_GT(trailer.Velocity().Length(), 0.9 * speed) << "it is let go, not tied to the world";
}

TEST_F(RigidBodyTest, IsAuthoredAndCopiedWithItsSettings) {
    const Object& original = Spawn(R"({"name": "Cone", "components": {
        "RigidBody": {"mass": 4, "centerOfMass": [0, -1, 0], "constraints": "Rotation"},
        "CapsuleCollider": {"height": 3, "material": {"bounciness": 1, "bounceCombine": "Maximum"}}}})");
    // The copy stands 9 to the side of the original, clear of it when it bounces.
    const Ref<RigidBody> copy = original.Clone({9, 6.5f, 0}, {}).Get<RigidBody>();
    EXPECT_EQ(copy->Mass(), 4);
    EXPECT_THAT(copy->WorldCenterOfMass(), IsNear(Vector3(9, 5.5f, 0), 1e-5));
    Ground();
    RunSteps(60);
    // The capsule falls 5 and lands after about a second at nearly 10. With the maximum of both
    // surfaces it bounces fully, and after 1.2 seconds it still rises at about 8.
    EXPECT_GT(copy->Velocity().y, 7);
}

}  // namespace
}  // namespace platform
