/*
 * Checks the spline's geometry, its editing, its copying and the iterator that walks it. Most
 * tests start from the fixture's straight line, whose points lie 10 apart along x, so expected
 * values can be worked out by hand. Points are stored in the spline's own space and pass through
 * its pose, then its parent's, unless the local form is asked for.
 */
#include "game/foundation/splines/bezier_scene_view.h"
#include "game/foundation/splines/spline_iterator.h"
#include "game/foundation/storage/serializer.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

// The expected point is variadic because the commas inside its braces would otherwise split it
// into several macro arguments.
#define EXPECT_CLOSE(actual, ...) EXPECT_LT(Distance(actual, __VA_ARGS__), 1e-3f) << fmt::format("{}", actual)

class SplineTest : public EngineTest {
protected:
    /// Two straight segments from x = 0 to x = 60.
    SplineTest() {
        spline.Reset();
        spline.AddCurve();
    }

    // Collects the progress after each successful step; the loop ends when Iterate returns false,
    // so a spline without steps gives an empty list.
    std::vector<float> Walk() {
        std::vector<float> progress;
        SplineIterator steps(spline);
        for (Vector3 position, angles; steps.Iterate(position, angles);) progress.push_back(steps.Progress());
        return progress;
    }

    BezierSplineSerializable spline;
};

TEST_F(SplineTest, PointsPassThroughItsOwnPoseAndItsParent) {
    spline.position = {5, 0, 0};
    spline.rotation = Quaternion::Euler(0, 90, 0);
    spline.parent = &Spawn(R"({"position": [0, 1, 0], "scale": 2})");

    // At 0.75 the line is at x = 45; the quarter turn sends x to -z and the position adds 5 to x.
    EXPECT_CLOSE(spline.GetPoint(0.75f, true), {5, 0, -45});
    // 7 is clamped to the end, local {5, 0, -60}, which the parent doubles and lifts by 1.
    EXPECT_CLOSE(spline.GetPoint(7), {10, 1, -120});
    EXPECT_CLOSE(spline.GetVelocity(0), {0, 0, -60});
    // Past an end the line goes on at that segment's speed of 30 per unit, so 0.5 more adds 15 to
    // 60.
    EXPECT_CLOSE(spline.GetPointUnclamped(1.5f, true), {5, 0, -75});
    EXPECT_CLOSE(spline.GetPointUnclamped(-1, true), {5, 0, 30});
    EXPECT_CLOSE(spline.GetCenter(true), {5, 0, -30});
    // World z = -36 is 18 along the line once the scale is undone, and 18 / 60 = 0.3; the sideways
    // offset does not matter.
    EXPECT_NEAR(spline.PositionToClosestSplinePoint({20, 1, -36}, 0.5f), 0.3f, 0.002f);

    spline.SetControlPoint(3, spline.GetControlPoint(3));
    EXPECT_CLOSE(spline.points[3], {30, 0, 0});
    EXPECT_THROW(spline.GetControlPointMode(-1), Fault);
    EXPECT_THROW(BezierSplineSerializable().GetPoint(0), Fault);
}

TEST_F(SplineTest, HandlesFollowTheirAnchorAndItsMode) {
    spline.SetControlPointMode(3, BezierControlPointMode::Aligned);
    // Aligned turns the opposite handle into line but keeps its length of 10, whereas Mirrored
    // below copies the length of 2 as well.
    spline.SetControlPoint(2, {30, -2, 0});
    EXPECT_CLOSE(spline.points[4], {30, 10, 0});
    spline.SetControlPointMode(2, BezierControlPointMode::Mirrored);
    spline.SetControlPoint(3, {30, 0, 1});
    EXPECT_CLOSE(spline.points[4], {30, 2, 1});

    spline.SetControlPointMode(0, BezierControlPointMode::Mirrored);
    EXPECT_CLOSE(spline.points[1], {10, 0, 0});  // The end of an open spline is free.
    // Closing the loop joins point 6 to point 0, so handle 1 now mirrors handle 5 at x = 50.
    spline.SetLoop(true);
    EXPECT_CLOSE(spline.points[6], {0, 0, 0});
    EXPECT_CLOSE(spline.points[1], {-50, 0, 0});

    spline.ResetBackControls(0);
    // The handle goes a third of the way from the anchor at the origin to the previous one at {30,
    // 0, 1}.
    EXPECT_CLOSE(spline.points[5], {10, 0, 1.0f / 3});
}

TEST_F(SplineTest, SegmentsKeepTheirOwnSettings) {
    spline.SetIndividualDensity(true);
    spline.AddCurve();
    spline.AddCurve();
    spline.density = {1, 2, 3, 4};
    EXPECT_NE(spline.easeType[1], spline.easeType[2]);

    // With four segments, 4 names the last anchor and drops the last segment; 0 then drops the
    // first.
    spline.RemoveSegment(4);
    spline.RemoveSegment(0);
    EXPECT_THAT(spline.density, ElementsAre(2, 3));
    EXPECT_CLOSE(spline.GetPoint(0), {30, 0, 0});
    EXPECT_CLOSE(spline.GetPoint(1), {90, 0, 0});
    spline.SetIndividualDensity(false);
    EXPECT_EQ(spline.GetTotalDensity(), 2);
    EXPECT_THROW(spline.RemoveSegment(3), Fault);
}

TEST_F(SplineTest, SurvivesADocument) {
    spline.position = {1, 2, 3};
    spline.rotation = Quaternion::Euler(0, 30, 0);
    spline.SetIndividualDensity(true);
    spline.density = {5, 6};
    spline.Serialize();

    const auto copy = ObjectSerializer::CloneGraph(spline);
    copy->Deserialize();
    // Reading twice must not apply the stored state a second time.
    copy->Deserialize();
    EXPECT_CLOSE(copy->GetPoint(0.8f), spline.GetPoint(0.8f));
    EXPECT_THAT(copy->density, ElementsAre(5, 6));
}

TEST_F(SplineTest, TheIteratorFollowsDensityEaseAndEnds) {
    EXPECT_THAT(Walk(), ElementsAre(0, FloatEq(1.0f / 3), FloatEq(2.0f / 3), 1));

    spline.SetIndividualDensity(true);
    spline.density = {0, 2};
    spline.reachCurveEnd = {false, false};
    spline.easeType[1]->SetType(CustomEaseType::QuadIn);
    // The empty first segment yields nothing. The second steps at 0 and 0.5, which QuadIn makes 0
    // and 0.25, so overall progress is 0.5 and 0.5 + 0.25 / 2; its end is left out.
    EXPECT_THAT(Walk(), ElementsAre(0.5f, 0.625f));

    spline.density = {0, -1};
    EXPECT_TRUE(Walk().empty());
}

TEST_F(SplineTest, TheSpinCurveRollsTheHeading) {
    spline.useSpinCurve = true;
    spline.spinCurve = KeyCurve::Linear(0, 0.25f, 1, 0.25f);
    Vector3 position, angles;
    SplineIterator(spline).Iterate(position, angles);
    // A heading along +x is a yaw of 90, and a spin of 0.25 is a quarter turn of roll.
    EXPECT_CLOSE(angles, {0, 90, 90});
}

TEST_F(SplineTest, TheEditedSplineMarksItsParent) {
    Object& parent = Object::Create("Route");
    BezierSceneViewManager::SetSpline(BezierSceneViewManager::NewSpline(&parent));
    EXPECT_TRUE(parent.Get<BezierDraw>() && BezierSceneViewManager::ShouldDraw());
    BezierSceneViewManager::ClearSpline();
    EXPECT_FALSE(parent.Get<BezierDraw>() || BezierSceneViewManager::ShouldDraw());
}

}  // namespace
}  // namespace game
