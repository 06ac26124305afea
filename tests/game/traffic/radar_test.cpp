/*
 * Checks that objects marked for detection get a dot on the radar and a pointer on the map, and
 * that both follow or vanish with their object. The fixture writes a small scene with templates,
 * one enemy and one target, and Start loads it beside the player's car. The tests then move, turn
 * or destroy objects, run a few frames so that the components update, and read the positions and
 * lists of the radar and the map.
 */
#include "game/traffic/radar/radar.h"

#include "game/vehicles/vehicle.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

/// A radar disc and a map beside the player's car, with an enemy and a target to track.
class RadarTest : public SessionTest {
public:
    // The scene file has to exist before Start loads it by name. The level's own elements are
    // cleared, so that the car placed here is the one element it has.
    RadarTest() {
        level.elements.clear();
        Place("Vehicles/Car", {0, 0, 0});
        WriteResource("Scenes/radar_test.json", R"({"objects": [
            {"name": "Templates", "children": [
                {"name": "EnemyDot", "components": {"MeshRenderer": {},
                    "MRRadarPointer": {"pointerRenderers": ["/Templates/EnemyDot:MeshRenderer"]}}},
                {"name": "TargetDot"},
                {"name": "TargetPointer"}
            ]},
            {"name": "Radar", "components": {"MRRadar": {"mapScale": 2, "enemyRadarObject": "/Templates/EnemyDot",
                "targetRadarObject": "/Templates/TargetDot", "dotsParent": "/RadarDots"}}},
            {"name": "RadarDots"},
            {"name": "RadarMap", "position": [0, 500, 0], "components": {"MRMap": {"mapTransform": "/RadarMap",
                "pointerTemplates": [{"objectType": "TARGET", "pointerTemplate": "/Templates/TargetPointer"}]}}},
            {"name": "Enemy", "position": [25, 0, 0], "components": {"MRObjectDetectedOnRadar": {
                "objectType": "ENEMY", "alwaysShowOnRadar": true}}},
            {"name": "Target", "position": [0, 0, 40], "components": {"MRObjectDetectedOnRadar": {
                "objectType": "TARGET", "updateRadarPosition": true}}}
        ]})");
    }

    // Kept apart from the constructor because ASSERT_TRUE returns from its function, which must
    // return void.
    void Start() {
        Open();
        Scenes::Load("radar_test");
        ASSERT_TRUE(Reaches(GameState::Playing));
        RunFrames(3);
    }

    static MRRadar& Radar() { return *MRRadar::Instance(); }
    static MRMap& Map() { return *MRMap::Instance(); }
    static Object& Named(std::string_view path) { return *Find::Named(path); }
};

TEST_F(RadarTest, AFarEnemyShowsOnTheRimInItsBearingAndHidesWhenNear) {
    Start();
    ASSERT_EQ(Radar().radarDots.size(), 1u);
    const Ref<MRRadarPointer> dot = Radar().radarDots.front();
    ASSERT_EQ(dot->pointerRenderers.size(), 1u);
    // The scene puts RadarDots at the top level, so this path exists because the radar has taken
    // the object under itself.
    EXPECT_EQ(dot->Owner().Parent().Get(), &Named("/Radar/RadarDots"));
    EXPECT_EQ(Named("/Radar/RadarDots").Parent().Get(), &Named("/Radar"));
    // Heading along world +x the disc turns by the yaw: the enemy out there sits at the top of the disc.
    Session().GetVehicle()->Owner().SetEulerAngles({0, 90, 0});
    RunFrames(3);
    // The dot keeps its world bearing, +x, in the disc's own space. The turn comes from the
    // radar's rotation, which carries x 2 to y 2 below.
    EXPECT_NEAR(dot->Owner().LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(dot->Owner().LocalPosition().z, -1, 1e-3f);
    EXPECT_TRUE(dot->pointerRenderers.front()->IsEnabled());
    const Vector3 up = Named("/Radar").Rotation() * dot->Owner().LocalPosition();
    EXPECT_NEAR(up.y, 2, 1e-2f);
    // At 25 from the car the enemy's dot was shown; at 15 it is hidden, though the dot itself
    // stays in the list.
    Named("/Enemy").SetPosition({15, 0, 0});
    RunFrames(3);
    EXPECT_FALSE(dot->pointerRenderers.front()->IsEnabled());
}

TEST_F(RadarTest, ATargetOffTheRadarGetsAMapPointerThatFollowsItUntilItGoes) {
    Start();
    // The target does not take part in the radar; the enemy has no map template.
    EXPECT_EQ(Radar().objectsToDetect.size(), 1u);
    // The map keeps both objects in its list, but makes a pointer just for the target, whose type
    // has a template.
    ASSERT_EQ(Map().objectsToDetect.size(), 2u);
    ASSERT_EQ(Map().onMapPointers.size(), 1u);
    const Ref<MRRadarPointer> pointer = Map().onMapPointers.front();
    EXPECT_EQ(pointer->Owner().Parent().Get(), &Named("/RadarMap"));
    // The map lies at height 500 and the pointer 1 above it. Only x and z follow the target, so
    // the height must be the same after the move.
    EXPECT_NEAR(pointer->Owner().Position().y, 501, 1e-3f);
    Named("/Target").SetPosition({-30, 0, 60});
    RunFrames(2);
    EXPECT_NEAR(pointer->Owner().Position().x, -30, 1e-3f);
    EXPECT_NEAR(pointer->Owner().Position().z, 60, 1e-3f);
    EXPECT_NEAR(pointer->Owner().Position().y, 501, 1e-3f);
    // Destroying one object takes exactly its own dot and pointer.
    Named("/Target").Destroy();
    RunFrames(2);
    EXPECT_TRUE(Map().onMapPointers.empty());
    // A Ref to a destroyed object tests false, which shows that the pointer was destroyed and not
    // merely dropped from the list.
    EXPECT_FALSE(pointer);
    EXPECT_EQ(Radar().radarDots.size(), 1u);
    EXPECT_EQ(Map().objectsToDetect.size(), 1u);
}

}  // namespace
}  // namespace game
