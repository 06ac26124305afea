/*
 * Runs the physics step by step and checks which trigger and collision hooks fire, on which
 * objects and in what order. A logging component turns enters and exits into signed names, and the
 * tests compare those lists after a number of steps. The first tests share a car whose one body
 * has two boxes, so a report per collider can be told from a report per body. A later fixture lets
 * frames and hooks change a heap of bodies at random and compares two runs from one seed. The last
 * test checks that ignored layers work per collider.
 */
#include <random>

#include "platform/physics/joint.h"
#include "platform/render/mesh.h"
#include "tests/platform/physics/physics_test.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down its hooks as "+Name" and "-Name".
class TouchLog : public Component {
public:
    // Empties the log as it returns it, so the next call gives just what came after this one. The
    // count of stays is not reset.
    std::vector<std::string> Take() { return std::exchange(entries_, {}); }

    int stays = 0;
    Collision lastEnter;
    std::function<void()> onEnter;

private:
    void OnTriggerEnter(Collider& other) override { Enter(other.Owner()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { entries_.push_back("-" + other.Owner().Name()); }
    // The assignment runs before Enter, so a hook in onEnter can already read lastEnter.
    void OnCollisionEnter(const Collision& collision) override { Enter(*(lastEnter = collision).object); }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& collision) override { entries_.push_back("-" + collision.object->Name()); }

    // The name is written before the hook runs, so the entry is there even if the hook destroys
    // the other object.
    void Enter(const Object& other) {
        entries_.push_back("+" + other.Name());
        if (onEnter) onEnter();
    }

    std::vector<std::string> entries_;
};

REGISTER(TouchLog, Component) {}

class TouchTest : public PhysicsTest {
public:
    static TouchLog& Zone(Vector3 position) {
        BoxCollider& zone = Box("Zone", position, {6, 6, 2});
        zone.SetTrigger(true);
        return zone.Owner().Add<TouchLog>();
    }

    // Members are initialized in the order they are declared. The car must stay first, since the
    // others call car.Owner().
    RigidBody& car = Floating(Body(Object::Create("Car")));
    BoxCollider& left = Box("Left", {-1, 0, 0}, Vector3::One(), car.Owner());
    BoxCollider& right = Box("Right", {1, 0, 0}, Vector3::One(), car.Owner());
    TouchLog& carLog = car.Owner().Add<TouchLog>();
};

TEST_F(TouchTest, TriggersReportEachPairOfCollidersToBothSides) {
    TouchLog& zone = Zone({0, 0, 5});
    TouchLog& leftLog = left.Owner().Add<TouchLog>();
    // The expectations below still want entries from this log, so disabling a component does not
    // stop its touch hooks.
    carLog.SetEnabled(false);
    car.SetVelocity({0, 0, 10});
    RunSteps(50);
    // The body is one, but the zone hears of each of its colliders by the collider's own object.
    // The car's log, on the body's object, hears of the zone twice for the same reason, while the
    // log on the left box hears of its own pair alone.
    EXPECT_THAT(zone.Take(), ElementsAre("+Left", "+Right", "-Left", "-Right"));
    EXPECT_THAT(carLog.Take(), ElementsAre("+Zone", "+Zone", "-Zone", "-Zone"));
    EXPECT_THAT(leftLog.Take(), ElementsAre("+Zone", "-Zone"));
    // The zone spans z 4 to 6 and the box reaches 0.5 each way, so they overlap while the car
    // moves from 3.5 to 6.5. At 10 a second and 0.02 s a step that is 15 steps: one enter and 14
    // stays.
    EXPECT_EQ(leftLog.stays, 14);
    EXPECT_EQ(car.Velocity(), Vector3(0, 0, 10));
}

TEST_F(TouchTest, ATriggerFindsASleepingOrKinematicBodyAndGoesWithoutAnExit) {
    RunSteps(50);
    ASSERT_TRUE(car.IsSleeping());
    TouchLog& zone = Zone({0, 0, 50});
    RunSteps();
    // The zone comes to the car, which is asleep and does not move, so the enter cannot depend on
    // the body being awake.
    zone.Owner().SetPosition({});
    RunSteps(10);
    car.SetKinematic(true);
    RunSteps(10);
    EXPECT_THAT(zone.Take(), ElementsAre("+Left", "+Right"));
    // Twenty steps pass inside the zone, ten asleep or dynamic and ten kinematic. Each of the two
    // colliders gives one enter and 19 stays, so the change to kinematic must not start the pair
    // afresh.
    EXPECT_EQ(zone.stays, 2 * 19);

    // A collider that is destroyed or disabled leaves without an exit. When the right box is
    // enabled again it enters anew, and moving it away then does give an exit.
    left.Owner().DestroyNow();
    right.SetEnabled(false);
    RunSteps(2);
    EXPECT_THAT(zone.Take(), IsEmpty());
    right.SetEnabled(true);
    RunSteps();
    car.SetPosition({0, 0, 50});
    RunSteps();
    EXPECT_THAT(zone.Take(), ElementsAre("+Right", "-Right"));
}

TEST_F(TouchTest, CollisionsReportEachPairOfBodiesWithTheSpeedBeforeImpact) {
    BoxCollider& wall = Box("Wall", {0, 0, 10}, {20, 20, 1});
    TouchLog& wallLog = wall.Owner().Add<TouchLog>();
    car.SetVelocity({0, 0, 70});
    RunSteps(20);
    // Both boxes hit the wall, yet there is one entry, because collisions are reported per pair of
    // bodies. The two colliders show up as contacts instead.
    EXPECT_THAT(carLog.Take(), ElementsAre("+Wall"));
    EXPECT_THAT(wallLog.Take(), ElementsAre("+Car"));
    EXPECT_GT(carLog.stays, 0);

    const Collision& hit = carLog.lastEnter;
    // The velocity is the other side's minus the receiver's own, taken before the impact: 0 - 70
    // for the car and 70 - 0 for the wall. Normals point towards the receiver, so they are
    // opposite too.
    EXPECT_THAT(hit.relativeVelocity, IsNear(Vector3(0, 0, -70), 1e-3));
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_EQ(hit.contacts.front().ownCollider, &left);
    EXPECT_EQ(hit.contacts.back().ownCollider, &right);
    EXPECT_THAT(hit.contacts[0].normal, IsNear(Vector3::Back(), 1e-3));
    // The wall is centred on z 10 and 1 thick, so its near face lies at 9.5.
    EXPECT_NEAR(hit.contacts[0].point.z, 9.5, 0.01);
    EXPECT_EQ(wallLog.lastEnter.body, &car);
    EXPECT_THAT(wallLog.lastEnter.relativeVelocity, IsNear(Vector3(0, 0, 70), 1e-3));
    EXPECT_THAT(wallLog.lastEnter.contacts[0].normal, IsNear(Vector3::Forward(), 1e-3));

    car.SetVelocity({0, 0, -5});
    RunSteps(10);
    EXPECT_THAT(carLog.Take(), ElementsAre("-Wall"));
}

TEST_F(TouchTest, ReplacingAMeshInAHookDoesNotBeginTheCollisionAgain) {
    Object::Create("Terrain").Add<MeshCollider>([](MeshCollider& terrain) {
        MeshData data;
        data.AddQuad({Vector3(-50, -3, -50), {-50, -3, 50}, {50, -3, 50}, {50, -3, -50}}, {});
        terrain.SetMesh(std::make_shared<Mesh>(data));
    });
    Object& wreck = Object::Create("Wreck");
    wreck.SetPosition({20, -2.4f, 0});
    MeshCollider& hull = wreck.Add<MeshCollider>();
    hull.SetMesh(Resources::Require<Mesh>("Builtin/Cube"));
    Body(wreck);
    TouchLog& log = wreck.Add<TouchLog>();
    // Swaps the hull for an equal copy while its first contact is being reported. The pair must
    // carry over to the new shape, or the log would gain an exit or a second enter.
    log.onEnter = [&] { hull.SetMesh(std::make_shared<Mesh>(hull.GetMesh()->Data())); };
    RunSteps(100);
    EXPECT_THAT(log.Take(), ElementsAre("+Terrain"));
    // The terrain lies at y -3 and the cube reaches 0.5 below its centre, so it rests at -2.5.
    EXPECT_NEAR(wreck.Position().y, -2.5, 0.02);
}

TEST_F(TouchTest, AHookMayDestroyWhatIsBeingReported) {
    TouchLog& zone = Zone({});
    // The wall starts at z 0.4 and the boxes end at 0.5, so the car touches zone and wall in the
    // same step. Destroying it during the first report must drop the remaining ones, among them
    // the one for the right box.
    Box("Wall", {0, 0, 0.9f}, {20, 20, 1});
    zone.onEnter = [&] { car.Owner().DestroyNow(); };
    RunSteps(3);
    EXPECT_THAT(zone.Take(), ElementsAre("+Left"));
}

/// A heap of bodies whose hooks meddle with each other in every way that the game can.
class MeddlingTest : public PhysicsTest {
public:
    std::string Play() {
        Relaunch();
        dice_.seed(7);
        Ground();
        for (int frame = 0; frame < 1500; ++frame) {
            // All the references start out null, so the first frame fills the heap. Later ones
            // replace what was destroyed or strayed more than 30 from the origin.
            for (Ref<Object>& thing : things_) {
                if (!thing || thing->Position().Length() > 30) Replace(thing);
            }
            Meddle();
            RunFrames();
        }
        for (const Ref<Object>& thing : things_) story_ += thing ? fmt::to_string(thing->Position()) : "";
        return std::exchange(story_, {});
    }

private:
    float Roll(unsigned sides) { return dice_() % sides; }
    Ref<Object> Pick() { return things_[dice_() % things_.size()]; }

    void Replace(Ref<Object>& thing) {
        if (thing) thing->DestroyNow();
        thing = Object::Create("Thing");
        // Braces evaluate their elements from left to right, so the rolls are drawn in a fixed
        // order. Ordinary call arguments would not promise that, and two runs could differ between
        // compilers.
        thing->SetPosition({Roll(4), 1 + Roll(4), Roll(4)});
        thing->Add(std::array{"BoxCollider", "SphereCollider", "CapsuleCollider"}[dice_() % 3]);
        thing->Add<RigidBody>();
        // Captures the id by value, so writing the story does not need the object. One report in
        // four meddles from inside the hook, while the physics is still reporting.
        thing->Add<TouchLog>().onEnter = [this, id = thing->InstanceId()] {
            story_ += fmt::format("{} ", id);
            if (Roll(4) == 0) Meddle();
        };
    }

    void Meddle() {
        const Ref<Object> thing = Pick();
        const Ref<Object> other = Pick();
        if (!thing || !other) return;
        const Ref<RigidBody> body = thing->Get<RigidBody>();
        switch (dice_() % 10) {
            case 0: return thing->DestroyNow();
            case 1: return thing->SetActive(!thing->IsActiveSelf());
            // A thing is not put beneath something that is already within it, which would make the
            // hierarchy a loop; it is moved to the root instead.
            case 2: return thing->SetParent(other->IsWithin(*thing) ? nullptr : other);
            case 3: return body->SetKinematic(!body->IsKinematic());
            case 4: return body->SetEnabled(!body->IsEnabled());
            case 5: return thing->Get<Collider>()->SetTrigger(Roll(2) == 0);
            case 6: return thing->SetLayer(Layers::Require(Roll(2) == 0 ? "GUI" : "Default"));
            case 7: thing->GetOrAdd<BallJoint>().connectedBody = other->Get<RigidBody>(); return;
            case 8: Object::Create("Wheel", thing).Add<WheelCollider>().spring = 50; return;
            default: story_ += fmt::format("[{}]", Physics::OverlapSphere({2, 1, 2}, 2).size());
        }
    }

    std::array<Ref<Object>, 24> things_;
    std::mt19937 dice_;
    std::string story_;
};

TEST_F(MeddlingTest, IsSafeAndComesOutTheSameEveryTime) {
    const std::string first = Play();
    EXPECT_GT(first.size(), 2000u);
    EXPECT_THAT(first, testing::Not(testing::HasSubstr("nan")));
    // Hooks draw from the same dice as the frames, so a single report out of order shifts all
    // later rolls and the texts part. Comparing inside EXPECT_TRUE keeps a failure from printing
    // both long texts.
    EXPECT_TRUE(first == Play());
}

using LayerMatrixTest = PhysicsTest;

TEST_F(LayerMatrixTest, WorksPerCollider) {
    WriteResource("Settings/Physics.json", R"({"ignore": [{"layers": ["Road"], "with": ["Wheel"]}]})");
    Ground().Owner().SetLayer(Layers::Require("Road"));
    RigidBody& car = Crate("Car", {0, 2, 0});
    Box("Wheel", {0, -1, 0}, Vector3::One(), car.Owner()).Owner().SetLayer(Layers::Require("Wheel"));
    RunSteps(100);
    // The crate stands on its own lower face, half a unit under its centre. The box below it
    // belongs to the same body, and would hold it higher if the ignored pair of layers still
    // collided.
    EXPECT_NEAR(car.Position().y, 0.5, 0.01);
}

}  // namespace
}  // namespace platform
