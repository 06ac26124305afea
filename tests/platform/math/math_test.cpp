/*
 * Checks the math library against values that can be worked out by hand: scalars, rotations,
 * bounds, planes, frustums, colours and key curves. The cases fix conventions that other code
 * depends on, such as the left-handed axes, the order of Euler turns and the wrapping of angles.
 * They also cover inputs without an obvious answer, such as NaN, opposite directions and an empty
 * curve. Each test stands alone and needs no engine.
 */
#include "platform/math/math.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A NaN distance fails too, since it is not less than anything. The first argument is evaluated
// twice.
#define EXPECT_CLOSE(a, b) EXPECT_LT(Distance(a, b), 1e-3f) << fmt::to_string(a)

TEST(ScalarTest, RoundsAndWraps) {
    // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(FloorToInt(NAN), 0);
    // A value beyond the range of int is clamped, where a plain cast would be undefined.
    EXPECT_EQ(CeilToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Repeat(-1, 5), 4);
    EXPECT_EQ(PingPong(7, 5), 3);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5);
}

TEST(ScalarTest, SmoothDampArrivesWithoutOvershooting) {
    float value = 0;
    // The high starting speed would carry the value past 10 if the result were not held at the
    // target.
    float velocity = 200;
    for (int i = 0; i < 100; ++i) {
        value = SmoothDamp(value, 10, velocity, 0.15f, 0.02f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
    // A time step of zero returns the value it was given.
    EXPECT_EQ(SmoothDamp(3, 10, velocity, 0.15f, 0), 3);
}

TEST(RotationTest, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_CLOSE(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    EXPECT_CLOSE(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    // The turn about z takes right to up, the one about x takes up to forward, and the one about y
    // takes forward to right. The reverse order would end at left.
    EXPECT_CLOSE(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right());
    EXPECT_FLOAT_EQ(SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);
}

TEST(RotationTest, SurvivesEveryRoundTrip) {
    EXPECT_CLOSE(Quaternion::Euler(-10, 200, -30).EulerAngles(), Vector3(350, 200, 330));
    // Pitches of 90 and 270 have no unique Euler angles, and 135 may be read back as another
    // triple, so the rotations are compared and not the angles.
    for (const Vector3 angles :
         {Vector3(0, 0, 0), {10, 200, 330}, {90, 40, 10}, {270, 40, 10}, {0, 180, 0}, {135, 5, 5}}) {
        const Quaternion q = Quaternion::Euler(angles);
        EXPECT_LT(Angle(Quaternion::Euler(q.EulerAngles()), q), 0.01f);
        EXPECT_LT(Angle(Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up()), q), 0.01f);
        EXPECT_CLOSE(Quaternion::FromTo(Vector3::Forward(), q * Vector3::Forward()) * Vector3::Forward(),
                     q * Vector3::Forward());
        EXPECT_CLOSE(MultiplyPoint(Trs({1, 2, 3}, q, {2, 3, 4}), Vector3::One()),
                     Vector3(1, 2, 3) + q * Vector3(2, 3, 4));
    }
}

TEST(RotationTest, BlendsTheShortWay) {
    // From 350 to 70 the short way is 80 degrees through 0, and a quarter of it ends at 10.
    EXPECT_NEAR(Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 70, 0), 0.25f).EulerAngles().y, 10, 1e-2);
    EXPECT_NEAR(RotateTowards({}, Quaternion::Euler(0, 270, 0), 30).EulerAngles().y, 330, 1e-2);
    // Length is blended along with direction: halfway between 1 and 3 is 2.
    EXPECT_CLOSE(Slerp(Vector3::Forward(), Vector3::Right() * 3, 0.5f), Vector3(1, 0, 1).Normalized() * 2);
    // Opposite vectors have no single arc between them, so just the length is checked.
    EXPECT_NEAR(Slerp(Vector3::Up(), Vector3::Down(), 0.5f).Length(), 1, 1e-4);
}

TEST(GeometryTest, RaysMeetFlatBoxesAndPlanes) {
    const Bounds card({0, 0, 5}, {2, 2, 0});
    EXPECT_EQ(card.Raycast({{0.5f, 0, 0}, Vector3::Forward()}), 5);
    EXPECT_FALSE(card.Raycast({{1.5f, 0, 0}, Vector3::Forward()}));
    EXPECT_FALSE(card.Raycast({{0, 0, 6}, Vector3::Forward()}));
    EXPECT_EQ(Plane(Vector3::Up(), {0, 1, 0}).Raycast({{0, 4, 0}, Vector3::Down()}), 3);
    // The turn takes the centre from z 5 to x 5, and the card's width now lies along z.
    EXPECT_CLOSE(card.Transformed(Trs({}, Quaternion::Euler(0, 90, 0))).Max(), Vector3(5, 1, 1));
}

TEST(GeometryTest, AFrustumLooksAlongZ) {
    // With a field of view of 90 degrees, the half width at depth 10 is 10, so x 9 is inside and
    // 11 outside.
    const Frustum frustum(Perspective(90, 1, 1, 100));
    EXPECT_TRUE(frustum.Contains({9, 0, 10}));
    for (const Vector3 outside : {Vector3(11, 0, 10), {0, 0, -10}, {0, 0, 101}})
        EXPECT_FALSE(frustum.Contains(outside));
    EXPECT_TRUE(frustum.Intersects({{11, 0, 10}, {4, 4, 4}}));
}

TEST(ColorTest, ReadsHexAndHsv) {
    EXPECT_EQ(Color::FromHex("#FF800040").value().ToHex(), "#ff800040");
    EXPECT_EQ(Color::FromHex("00ff00"), Color::Green());
    // The last one has six characters after the mark, but a sign is not a hex digit.
    for (const char* bad : {"", "#12345", "#12345g", "#-12345"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
    for (const float hue : {0.05f, 0.3f, 0.6f, 0.9f})
        EXPECT_CLOSE(Color::FromHsv(hue, 0.5f, 0.8f).ToHsv(), Vector3(hue, 0.5f, 0.8f));
}

TEST(KeyCurveTest, InterpolatesAndWraps) {
    KeyCurve curve = KeyCurve::Linear(1, 10, 3, 30);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 30);
    curve.preWrap = WrapMode::PingPong;
    curve.postWrap = WrapMode::Loop;
    // Before the first key the curve is mirrored about time 1, so 0.5 reads as 1.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 15);
    // The keys span 2, so 5.5 loops back to 1.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(5.5f), 15);
    // An infinite tangent makes a step: the first value holds until the next key.
    EXPECT_EQ(KeyCurve({{0, 1, 0, kInfinity}, {1, 2}}).Evaluate(0.9f), 1);
    EXPECT_EQ(KeyCurve().Evaluate(1), 0);
}

}  // namespace
}  // namespace platform
