/*
 * Checks how a road turns its control points into a spline and spaced samples, how debug shapes
 * are drawn, and how the city's lanes lie beside their roads. The curve tests build a small road,
 * call CalculateVectors for the knots and then CalculateCurveLength, which fills the positions and
 * rotations and returns the length. The drawing tests render offscreen and read single pixels
 * back. The last test applies the same two calls to the roads of the loaded city.
 */
#include "game/traffic/traffic_road.h"
#include "platform/desktop/headless_context.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "tests/game/session/session_test.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

class RoadCurveTest : public EngineTest {
public:
    /// A road through control points at those places.
    TrafficRoad& Road(std::initializer_list<Vector3> points) {
        // The children's order is the order of the points along the curve. The scene's objects
        // outlive this call, so returning a reference is fine.
        Object& road = Object::Create("Road");
        Object& parent = Object::Create("ControlPoints", &road);
        for (const Vector3 at : points) Object::Create("Point", &parent).SetPosition(at);
        TrafficRoad& component = road.Add<TrafficRoad>();
        component.controlPoints = &parent;
        return component;
    }

    // The point is an index into the children, so the road needs its points first. The tests add
    // overrides before the calculation that reads them.
    static TrafficRoadControlPoint& Override(TrafficRoad& road, int point, float distance) {
        auto& overriding = road.controlPoints->Children()[point]->Add<TrafficRoadControlPoint>();
        overriding.overrideDistance = true;
        overriding.pointsDistance = distance;
        return overriding;
    }

    // Needs i + 1 to be a valid sample, so i runs to the count of positions less 2.
    static float Gap(const TrafficRoad& road, size_t i) { return Distance(road.positions[i], road.positions[i + 1]); }
};

TEST_F(RoadCurveTest, ClampedKnotsAndTheSplineThroughThreePointsIsTheQuadraticCurve) {
    TrafficRoad& five = Road({{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {30, 0, 0}, {40, 0, 0}});
    five.CalculateVectors();
    // The knots number points + degree + 1, here 5 + 2 + 1 = 8. The first and last values stand
    // degree + 1 times, which ties the curve to its end points.
    EXPECT_EQ(five.nV, (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3}));
    five._curveDegree = 3;
    five.CalculateVectors();
    // Degree 3 gives 5 + 3 + 1 = 9 knots, four of them at each end, and leaves a single knot
    // between.
    EXPECT_EQ(five.nV, (std::vector<int>{0, 0, 0, 0, 1, 2, 2, 2, 2}));

    const Vector3 a{0, 0, 0}, control{30, 2, 40}, b{60, 0, 0};
    TrafficRoad& three = Road({a, control, b});
    three.CalculateVectors();
    three.CalculateCurveLength();
    for (const float u : {0.0f, 0.25f, 0.5f, 0.9f, 0.999f}) {
        // Three points of degree 2 have one span, from 0 to 1, where the spline is the Bezier
        // curve. Bezier2 takes both ends before the control point: at u 0.5 the result is a/4 +
        // control/2 + b/4 = (30, 1, 20).
        EXPECT_EQ(three.DeBoor(2, 0, u), TrafficUtils::Bezier2(a, b, control, u)) << u;
    }
    EXPECT_NEAR(three.CalculateCurveLength(), TrafficUtils::Bezier2Length(a, b, control, 0.002f), 0.2f);
    // Steps that could not walk from 0 to 1 give a length of 0 and must not loop for ever. NaN has
    // its own case because it fails every ordered comparison.
    for (const float step : {0.0f, -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(TrafficUtils::Bezier2Length(a, b, control, step), 0) << step;
    }
}

TEST_F(RoadCurveTest, SamplesAStraightRoadEvenlyAndLooksAlongIt) {
    TrafficRoad& road = Road({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    road.CalculateVectors();
    // The parameter runs on in steps while below the last knot: added up, the steps fall just short of it, so the
    // last sample lies all but at the end.
    EXPECT_NEAR(road.CalculateCurveLength(), 100, 0.005f);
    ASSERT_EQ(road.positions.size(), 6u);
    ASSERT_EQ(road.rotations.size(), road.positions.size());
    EXPECT_EQ(road.positions.front(), Vector3(0, 0, 0));
    EXPECT_NEAR(road.positions.back().x, 100, 0.005f);
    // The last gap is left out, since it takes up whatever length remains. The others are the
    // spacing of 20 that makes six samples on a road of 100.
    for (size_t i = 0; i + 2 < road.positions.size(); ++i) EXPECT_NEAR(Gap(road, i), 20, 0.2f) << i;
    for (const Quaternion rotation : road.rotations) EXPECT_EQ(rotation * Vector3::Forward(), Vector3::Right());

    // Sampling again starts afresh, and a spacing of 0 samples every metre.
    road.pointsDistance = 0;
    road.CalculateCurveLength();
    EXPECT_EQ(road.pointsDistance, 1);
    EXPECT_EQ(road.positions.size(), 101u);  // The start, one a metre, and the end.
    EXPECT_NEAR(Gap(road, 50), 1, 0.21f);
}

TEST_F(RoadCurveTest, AShortRoadKeepsItsStartOnlyWhenLongerThanHalfTheSpacing) {
    struct Case {
        float end;
        size_t count;
    };
    // With the spacing of 20 the limit is 10: a road of 15 keeps its start and its end, one of 9
    // just its end.
    for (const Case c : {Case{15, 2}, Case{9, 1}}) {
        TrafficRoad& road = Road({{0, 0, 0}, {c.end / 2, 0, 0}, {c.end, 0, 0}});
        road.CalculateVectors();
        road.CalculateCurveLength();
        ASSERT_EQ(road.positions.size(), c.count) << c.end;
        if (c.count == 2) {
            EXPECT_EQ(road.positions.front(), Vector3(0, 0, 0));
        }
        EXPECT_NEAR(road.positions.back().x, c.end, 0.05f);
        EXPECT_EQ(road.rotations.back() * Vector3::Forward(), Vector3::Right());
    }
}

TEST_F(RoadCurveTest, AControlPointOverridesTheSpacingNearIt) {
    TrafficRoad& road = Road({{0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {75, 0, 0}, {100, 0, 0}});
    Override(road, 0, 5);
    // The component stays on the point with its distance of 8, so this checks the switch and not a
    // missing component.
    Override(road, 3, 8).overrideDistance = false;  // Not switched on: the road's own spacing applies.
    road.CalculateVectors();
    road.CalculateCurveLength();
    ASSERT_EQ(road._controlPointScripts.size(), 5u);
    // The list has an entry for each control point, empty where the point carries no override, so
    // that its indices match the points.
    EXPECT_FALSE(road._controlPointScripts[1]);
    EXPECT_NEAR(Gap(road, 0), 5, 0.1f);
    EXPECT_NEAR(Gap(road, 1), 5, 0.1f);
    // The final gap holds the remainder, so the one before it is measured: with six samples this
    // is index 3, from sample 3 to sample 4.
    const size_t last = road.positions.size() - 3;
    EXPECT_NEAR(Gap(road, last), 20, 0.2f);
    EXPECT_EQ(road._controlPointsPositions[3], Vector3(75, 0, 0));
}

TEST_F(RoadCurveTest, RefusesARoadWithTooFewControlPoints) {
    TrafficRoad& road = Road({{0, 0, 0}, {10, 0, 0}});
    road.pointsDistance = 0;
    road._calculationSteep = -1;
    road.CalculateVectors();
    EXPECT_TRUE(road.nV.empty());
    EXPECT_EQ(road.CalculateCurveLength(), 0);
    EXPECT_TRUE(road.positions.empty());
    // Both calculations ran on the short road, but the message may come just once.
    EXPECT_EQ(CountLogged("needs at least 3 control points"), 1);
    // The settings are made usable all the same.
    EXPECT_EQ(road.pointsDistance, 1);
    EXPECT_EQ(road._calculationSteep, 0.1f);

    // A road without a parent for its points also gives length 0, and keeps no positions from the
    // earlier calculation.
    road.controlPoints = nullptr;
    EXPECT_EQ(road.CalculateCurveLength(), 0);
    EXPECT_TRUE(road._controlPointsPositions.empty());
}

/// Draws a cube and a quad in the debug material from the camera's hook.
class DebugShapes : public Component {
public:
    Vector3 cube;
    std::array<Vector3, 4> quad;

private:
    void OnPostRender() override {
        TrafficUtils::DrawGLCube(cube, 2, Color::Red());
        TrafficUtils::DrawGLQuad(quad[0], quad[1], quad[2], quad[3], Color::Green());
    }
};

class DebugDrawingTest : public EngineTest {
protected:
    DebugDrawingTest() {
        Screen::Resize(160, 100);
        graphics.Attach(Surface::Offscreen);
        camera.clearMode = ClearMode::SolidColor;
    }
    // This body runs before the members are destroyed, so the graphics let go of the surface while
    // the context still exists.
    ~DebugDrawingTest() override { graphics.Detach(); }

    Color32 PixelAt(Vector3 point) {
        // A frame has to be drawn first, so that the capture shows the shapes and camera pose set
        // just before.
        RunFrames();
        const Vector3 pixel = camera.WorldToScreenPoint(point);
        return graphics.CaptureScreen()->Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    // Members are built in this order: the context comes before the constructor attaches the
    // graphics, and the camera before the shapes added to its object.
    desktop::HeadlessContext context;
    Graphics& graphics = Graphics::Instance();
    Camera& camera = Object::Create("Camera").Add<Camera>();
    DebugShapes& shapes = camera.Owner().Add<DebugShapes>();
};

TEST_F(DebugDrawingTest, ACubeShowsFromEverySideAndAQuadRunsRoundItsCornersInOrder) {
    constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};
    const Vector3 centre{0, 0, 20};
    shapes.cube = centre;
    // The corners zigzag: joined in this order, two edges would cross at (4, 0), and at x 4.2 the
    // figure would reach just 0.2 up, below the 0.6 tested.
    shapes.quad = {Vector3(3, -1, 10), Vector3(3, 1, 10), Vector3(5, -1, 10), Vector3(5, 1, 10)};
    camera.Owner().SetPosition({0, 0, 0});
    // Taken in the order given, the corners would leave this part of the square out.
    EXPECT_EQ(PixelAt({4.2f, 0.6f, 10}), kGreen);
    EXPECT_EQ(PixelAt({0, 0, 20}), kRed);
    EXPECT_EQ(PixelAt({-3, 0, 20}), kBlack);

    // Four corners at one place enclose no area, so the quad cannot hide the cube in the views
    // that follow.
    shapes.quad = {};
    for (const Vector3 side : {Vector3::Right(), Vector3::Up(), Vector3::Forward(), -Vector3::Right(), -Vector3::Up(),
                               -Vector3::Forward()}) {
        camera.Owner().SetPosition(centre + side * 6);
        // Looking straight up or down, the usual up vector would be parallel to the view and fix
        // no roll, so Forward takes its place.
        camera.Owner().SetRotation(
            Quaternion::LookRotation(-side, std::abs(side.y) > 0 ? Vector3::Forward() : Vector3::Up()));
        EXPECT_EQ(PixelAt(centre), kRed) << side.x << side.y << side.z;
    }
}

TEST_F(SessionTest, EachRoadOfTheCityIsACurveThatItsLanesRunAlong) {
    Open();
    Scenes::Load("game_city");
    const std::vector<Ref<TrafficRoad>> roads = Find::All<TrafficRoad>(Include::Inactive);
    ASSERT_GE(roads.size(), 40u);
    for (const Ref<TrafficRoad>& road : roads) {
        SCOPED_TRACE(road->Owner().Path());
        road->CalculateVectors();
        ASSERT_GT(road->CalculateCurveLength(), 60);
        const Vector3 start = road->positions.front(), end = road->positions.back();
        const std::vector<Ref<TrafficLineGroup>> lanes = road->trafficPoints->GetAllInChildren<TrafficLineGroup>();
        ASSERT_EQ(Count(lanes), road->forwardLinesCount + road->backwardLinesCount);
        ASSERT_TRUE(road->gpsPoints);
        // Each lane keeps beside the middle line, the inner ones half a lane from it.
        for (const Ref<TrafficLineGroup>& lane : lanes) {
            for (const auto& point : lane->points) {
                const Vector3 at = lane->Owner().Position() + point->position;
                // The middle line is taken as the straight line from the first sample to the last,
                // which suits straight roads. Heights are ignored by comparing x and z.
                const Vector3 foot = TrafficUtils::ClosestPointOnLine(start, end, at);
                // groupType counts lanes outwards from the middle: type 0 lies 0.5 lane widths
                // away, type 1 lies 1.5.
                EXPECT_NEAR(Distance(foot.XZ(), at.XZ()), road->lineWidth * (lane->groupType + 0.5f), 0.05f);
            }
        }
    }
}

}  // namespace
}  // namespace game
