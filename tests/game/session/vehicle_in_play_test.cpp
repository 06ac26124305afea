/*
 * Plays a level frame by frame and checks what a vehicle and its trailers report when they touch a
 * wall or a zone, and what a collision costs. The trailer fixture writes its own car prefab before
 * a test opens the level, so the car in play is one that counts its contacts. Each trailer is
 * launched far from that car, so a contact that the car counts has been passed on by the trailer.
 */
#include "game/vehicles/damage/vehicle_damage_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

/// A kind of vehicle that takes its contacts its own way, as the aircraft do.
class ContactCountingVehicle : public Vehicle {
public:
    /// Of every vehicle of the kind: the contact may end the try, and the level then loads a new vehicle.
    static inline int contacts = 0;

    // The contact is counted first and then handed to the base class, since nothing here raises
    // VehicleCollision itself. A version without the base call would still count but leave its
    // subscribers unheard.
    void OnCollisionEnter(const Collision& collision) override {
        ++contacts;
        Vehicle::OnCollisionEnter(collision);
    }
};
REGISTER(ContactCountingVehicle, Vehicle) {}

class TrailersTest : public SessionTest {
public:
    TrailersTest() {
        // The same car is written for each difficulty, so the test does not depend on which one
        // the level loads.
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            WriteResource("Prefabs/PerLevel/Vehicles/Car0/" + EnumName(difficulty) + "/Car.json", R"({
                "components": {"LevelElement": {}},
                "children": [{"name": "Body", "layer": "Vehicle", "components": {
                    "ContactCountingVehicle": {}, "BoxCollider": {}, "RigidBody": {"useGravity": false}}}]})");
        }
    }

    /// A trailer far from the vehicle, moving towards +z.
    Trailer& Launch(Vector3 position) {
        Object& trailer = Spawn(R"({"name": "Trailer", "components": {"Trailer": {"index": 2},
            "RigidBody": {"useGravity": false}, "BoxCollider": {}}})");
        trailer.SetPosition(position);
        trailer.Get<RigidBody>()->SetVelocity({0, 0, 5});
        return *trailer.Get<Trailer>();
    }
};

TEST_F(TrailersTest, ATrailersContactReachesTheVehicleAsItsOwnUnlessItIsOnTheIgnoredLayer) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    ContactCountingVehicle& vehicle = *Session().GetVehicle()->Owner().Get<ContactCountingVehicle>();
    int raised = 0;
    vehicle.VehicleCollision.Subscribe(&vehicle, [&](const Collision&) { ++raised; });

    for (const auto& [layer, reported] : {std::pair{"Default", 1}, {"IgnoreVehicleCollisions", 0}}) {
        SCOPED_TRACE(layer);
        // The rounds lie 40 apart, so the second trailer cannot meet the first wall, which is 4
        // wide and still stands.
        const float x = reported ? 40.0f : 80.0f;
        Object& wall = Spawn(R"({"components": {"BoxCollider": {"size": [4, 4, 1]}}})");
        wall.SetLayer(Layers::Require(layer));
        wall.SetPosition({x, 0, 3});
        Launch({x, 0, 0});
        const int before = ContactCountingVehicle::contacts;
        // Sixty frames are one second, in which the trailer covers 5 units. The near face of the
        // wall is 2.5 units from its start.
        RunFrames(60);
        EXPECT_EQ(ContactCountingVehicle::contacts - before, reported);
    }
    EXPECT_EQ(raised, 1);
}

TEST_F(TrailersTest, ATrailerReportsItsZoneWithItsIndexAndKeepsItsAngleOnLeaving) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    Object& zone = Spawn(R"({"tag": "TrailerPlacement", "components": {"BoxCollider": {"isTrigger": true,
        "size": [6, 6, 6]}}})");
    // The turn of 30 degrees gives the approach angle something to be measured against. Along the
    // trailer's line the zone runs from about z = 6.5 to 13.5, so at speed 5 it is entered and
    // left well within the two limits of 5.
    zone.SetPose({60, 0, 10}, Quaternion::Euler(0, 30, 0));
    Trailer& trailer = Launch({60, 0, 0});
    std::vector<int> entered, exited;
    trailer.EndGameTriggerEntered.Subscribe(&trailer, [&](Object&, int index) { entered.push_back(index); });
    trailer.EndGameTriggerExited.Subscribe(&trailer, [&](Object&, int index) { exited.push_back(index); });
    RunUntil([&] { return trailer.CollidersInEndZone() == 1; }, 5);
    EXPECT_EQ(entered, std::vector<int>{2});
    EXPECT_TRUE(trailer.CorrectApproachAngle());
    RunUntil([&] { return trailer.CollidersInEndZone() == 0; }, 5);
    EXPECT_EQ(exited, std::vector<int>{2});
    EXPECT_TRUE(trailer.CorrectApproachAngle());
    // The zone's contacts stay with the trailer: the vehicle's own count is not touched.
    EXPECT_EQ(Session().GetVehicle()->CollidersInEndZone(), 0);
}

TEST_F(SessionTest, EachCollisionOfThePlayersVehicleLogsOnePenaltyHoweverOftenItsDamageStarted) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    // Every damageable car starts the manager again: each restart makes a new one.
    for (int start = 0; start < 3; ++start) VehicleDamageManager::Instance().Init();
    // Counted after the three restarts, so only the raised collision adds to it. If replaced
    // managers still listened, the difference would be 3 instead of 1.
    const int before = CountLogged("collision penalty 20");
    Collision collision;
    collision.relativeVelocity = {0, 0, -20.5f};
    Session().GetVehicle()->VehicleCollision.Raise(collision);
    EXPECT_EQ(CountLogged("collision penalty 20") - before, 1);
}

}  // namespace
}  // namespace game
