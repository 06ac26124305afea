/*
 * Checks the things that stand along a route: the markers and frames that show a place, the
 * waypoints that build them, the helpers that find the road's height and a trigger that starts an
 * animation. Templates are cloned or objects spawned from JSON, then a size, colour or visibility
 * is set and the result is read from the scale, the bounds or the material. No level or session is
 * needed.
 */
#include "game/foundation/utils/util.h"
#include "game/goals/markers/frame_visual.h"
#include "game/goals/pickups/pickup.h"
#include "game/goals/props/movement_helpers.h"
#include "game/goals/route/route_editing.h"
#include "game/goals/route/waypoint.h"
#include "platform/animation/clip_player.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using MarkersTest = EngineTest;

TEST_F(MarkersTest, AMarkerFadesAndTintsItsOwnCopyOfTheMaterial) {
    // The second clone, taken after the fade, is the measure. If the marker had changed the shared
    // material, that clone would be faded as well and the halved alpha would not match.
    WaypointVisual& marker = *Templates::Require("Prefabs/Markers/Area").Clone().Get<WaypointVisual>();
    marker.SetVisibility(0.5f);
    const auto tintOf = [](const Object& object) {
        return object.GetInChildren<Renderer>()->SharedMaterial()->GetColor("_TintColor");
    };
    const Color original = tintOf(Templates::Require("Prefabs/Markers/Area").Clone());
    EXPECT_EQ(tintOf(marker.Owner()), original.WithAlpha(original.a / 2));

    WaypointVisual& gate = *Templates::Require("Prefabs/Particles/waypoint").Clone().Get<WaypointVisual>();
    gate.SetVisibility(0.25f);
    // The colour is set after the visibility and must not undo it: blue with an alpha of 1 comes
    // out with 0.25.
    gate.SetColor(Color::Blue());
    EXPECT_EQ(tintOf(gate.Owner()), Color::Blue().WithAlpha(0.25f));
}

// The components are created by their names in JSON. Left out settings keep their defaults, such
// as the distance of 20, while drawPointGizmos shows that a given one is taken.
TEST_F(MarkersTest, TheRoutesEditingAidsComeByNameWithTheirSettings) {
    Object& aids = Spawn(R"({"components": {"WaypointEditor": {}, "WaypointGroupEditor": {},
                                            "WaypointPlotterEditor": {"drawPointGizmos": false},
                                            "PersistentPickupEditor": {}}})");
    EXPECT_EQ(aids.Get<WaypointEditor>()->baseName, "Waypoint");
    EXPECT_EQ(aids.Get<WaypointGroupEditor>()->medianDistance, 20);
    const WaypointPlotterEditor& plotter = *aids.Get<WaypointPlotterEditor>();
    EXPECT_EQ(plotter.labelOffset, Vector3(2, 2, 2));
    EXPECT_THAT(plotter.groupColor, testing::ElementsAre(Color(1, 235 / 255.0f, 4 / 255.0f, 1), Color(0, 1, 1, 1),
                                                         Color(0, 1, 0, 1), Color(1, 0, 1, 1), Color(0, 0, 1, 1)));
    EXPECT_FALSE(plotter.drawPointGizmos);
}

// The area has no height, so a scale worked out as wanted size over own size would divide by zero.
// That axis keeps its scale of 1, and the other two reach 3 and 5.
TEST_F(MarkersTest, AFlatMarkerTakesItsSizeAlongItsFlatAxisWithoutAnInfiniteScale) {
    WaypointVisual& area = *Templates::Require("Prefabs/Markers/Area").Clone().Get<WaypointVisual>();
    area.SetSize({3, 2, 5});
    EXPECT_EQ(area.Owner().LocalScale().y, 1);
    EXPECT_EQ(area.Size().XZ(), Vector2(3, 5));
}

// Four sides and four corners make eight children. The second size must replace the pieces of the
// first; adding to them would leave sixteen.
TEST_F(MarkersTest, AFrameIsLaidAnewAtEachSize) {
    FrameVisual& frame = *Templates::Require("Prefabs/Markers/Frame").Clone().Get<FrameVisual>();
    for (const Vector3 size : {Vector3(3, 1, 6), Vector3(2, 1, 10)}) {
        frame.SetSize(size);
        EXPECT_EQ(frame.Owner().ChildCount(), 8);
        // Only the ground plane is compared, as the height of the frame does not follow the size
        // asked for.
        EXPECT_LT(Distance(Util::CalculateObjectBounds(frame.Owner()).Size().XZ(), size.XZ()), 0.15f);
    }
}

// The side's template brings its own scale of 2 along its length. Fitting has to take that into
// account, or the side would not end at the corners.
TEST_F(MarkersTest, ASideOfAScaledTemplateStillSpansTheFrame) {
    WriteResource("Prefabs/Markers/LongSide.json", R"({"include": "Prefabs/Markers/FrameSide", "scale": [1, 1, 2]})");
    WriteResource("Prefabs/Markers/LongSideFrame.json", R"({"components": {"FrameVisual": {
        "frameSide": "@Prefabs/Markers/LongSide", "frameCorner": "@Prefabs/Markers/FrameCorner"}}})");
    FrameVisual& frame = *Templates::Require("Prefabs/Markers/LongSideFrame").Clone().Get<FrameVisual>();
    frame.SetSize({3, 1, 6});
    const float corner = frame.cornerBounds.Size().z;
    // A side fills what the two corners leave free: with corners 0.5 deep it would be 5 long.
    EXPECT_NEAR(Util::CalculateObjectBounds(*frame.Owner().FindChild("Left")).Size().z, 6 - 2 * corner, 1e-3);
}

TEST_F(MarkersTest, AWaypointBuildsTheMarkerOfItsTypeOrElseThePlainOne) {
    const std::pair<const char*, const char*> cases[] = {{"SpeedTrap", "ParticleWaypointSpeedTrap"},
                                                         {"Ring", "ParticleWaypointVisualCircle"},
                                                         {"Column", "ParticleWaypointVisualColumn"},
                                                         {"Other", "ParticleWaypointVisual"}};
    for (const auto& [type, markerClass] : cases) {
        // The collider is 12 wide, and the marker built by SetupVisual takes its size from it. The
        // type Other has no marker of its own and shows the fallback.
        Object& object =
            Spawn(R"({"components": {"BoxCollider": {"size": [12, 4, 1]}, "Waypoint": {"waypointVisualType": ")" +
                  std::string(type) + R"("}}})");
        object.Get<Waypoint>()->SetupVisual();
        const WaypointVisual& marker = *object.Get<Waypoint>()->waypointVisualInstance;
        EXPECT_EQ(marker.GetType().shortName, markerClass);
        EXPECT_FALSE(marker.IsShown());
        // A column counts a little under its bounds as its size.
        if (type == std::string("Column")) {
            // For the width of 12 that is 10.74.
            EXPECT_FLOAT_EQ(marker.Size().x, 12 * 0.895f);
        } else if (type != std::string("Ring")) {
            EXPECT_FLOAT_EQ(marker.Size().x, 12);
        }
    }
}

// The result is a height in the world, not a distance to move. Over the road at 2, a box 2 high
// gives 2 + 1 = 3 and a unit cube 2 + 0.5 = 2.5. Without a collider the first helper gives the
// object's own height of 9, while the one for child colliders gives the road's 2.
TEST_F(MarkersTest, HelpersStandObjectsOnTheRoad) {
    Spawn(R"({"position": [0, 2, 0], "components": {"Road": {}}})");
    const std::pair<const char*, float> cases[] = {
        {R"("ColliderMovementHelper": {}, "BoxCollider": {"size": [1, 2, 1]})", 3},
        {R"("ColliderMovementHelper": {})", 9},
        {R"("ColliderSphereMovementHelper": {}, "SphereCollider": {"radius": 3})", 3.5f},
        {R"("ChildColliderMovementHelper": {})", 2},
        {R"("ChildRendererMovementHelper": {}, "MeshRenderer": {"mesh": "Builtin/Cube"})", 2.5f}};
    for (const auto& [components, height] : cases) {
        Object& object = Spawn(R"({"position": [0, 9, 0], "components": {)" + std::string(components) + "}}");
        // The helper is fetched by its base type, so one call serves the different kinds.
        EXPECT_FLOAT_EQ(object.Get<MovementHelper>()->CalculateGroundOffset(), height) << components;
    }
}

// The crane starts with its looping idle clip, so "down" can only be playing because the trigger
// started it. The body has no parent at all, and looking for one further up must not stop the
// trigger.
TEST_F(MarkersTest, AColliderWithoutAGrandparentLowersTheCrane) {
    const Ref<ClipPlayer> crane =
        Spawn(R"({"name": "DzwigAnim", "components": {"ClipPlayer": {"playOnEnable": true, "clips": {
        "idle": {"wrap": "Loop", "tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]}]},
        "down": {"tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 0, -1, 0]]}]}}}}})")
            .Get<ClipPlayer>();
    Spawn(R"({"components": {"BridgeTrigger": {}, "BoxCollider": {"isTrigger": true}}})");
    // Trigger and body both spawn at the origin and overlap from the start; the frames after this
    // let the physics report it.
    Spawn(R"({"components": {"RigidBody": {}, "BoxCollider": {}}})");
    RunFrames(5);
    EXPECT_TRUE(crane->IsPlaying("down"));
}

}  // namespace
}  // namespace game
