/*
 * Builds one wheel as two shapes, so that BuildWheel can give the rim the profile's colour without
 * touching the tyre or the dark parts kept with it. The shell's detail picks the model: the full
 * one has real depth behind its spokes, the simple one is a stack of flat layers. Both are built
 * round the y axis with the visible face at half the width, and then share the same painting and
 * turning.
 */
#include "tools/bake/cars/car_parts.h"

namespace tools {
namespace {

// The wheel is modelled lying flat with its rim up, and stood up at the end.

Shape Spoke(const CarProfile::Wheels& wheels, float face, bool hasSides) {
    constexpr float kDepth = 0.035f;
    const float rim = wheels.rim * wheels.radius, hub = 0.2f * rim, tip = 0.93f * rim;
    // These are half widths, hence pi and not two pi. With 5 spokes and a spokeWidth of 0.4, atTip
    // is 0.4 * pi / 5 * 0.8 = 0.2 of tip, or 0.187 of rim; 1.15 times that is 0.215, which is cut
    // to hub, 0.2 of rim.
    const float atTip = wheels.spokeWidth * kPi * tip / wheels.spokes * 0.8f, atHub = Min(atTip * 1.15f, hub);
    const Ring top = {{-atHub, face - 0.02f, hub * 0.5f},
                      {-atTip, face - 0.008f, tip},
                      {atTip, face - 0.008f, tip},
                      {atHub, face - 0.02f, hub * 0.5f}};
    Shape spoke = Face(top, Vector3::Up());
    if (hasSides) {
        const Vector3 down(0.008f, -kDepth, 0);
        spoke.Add(
            Face({top[3], top[2], top[2] + down, top[3] + down}, Vector3::Right()).Paint(Color::Gray()).Symmetrize());
    }
    return spoke;
}

WheelShapes FullWheel(const CarShell& shell) {
    constexpr int kSides = 20;
    const CarProfile::Wheels& wheels = shell.profile.wheels;
    const float radius = wheels.radius, rim = wheels.rim * radius, face = wheels.width / 2, floor = face - 0.05f;
    WheelShapes wheel;
    wheel.tyre = Lathe({{radius, -face}, {radius, face - 0.035f}, {radius - 0.03f, face}, {rim, face - 0.004f}}, kSides)
                     .Smooth(60)
                     .Add(Face(AtHeight(Circle({}, radius, kSides), -face), Vector3::Down()))
                     .Paint(shell.palette["tyre"]);
    // At the middle of its sides the octagon still reaches 1.05 * cos(22.5°) = 0.97 of rim, enough
    // to close the opening of 0.88 behind the spokes.
    wheel.tyre.Add(Face(AtHeight(Circle({}, rim * 1.05f, 8), floor), Vector3::Up()).Paint(shell.palette["black"]));
    wheel.tyre.Add(
        Face(AtHeight(Circle({}, rim * 0.62f, 10), floor + 0.006f), Vector3::Up()).Paint(shell.palette["charcoal"]));

    wheel.rim = Lathe({{rim + 0.004f, face}, {rim * 0.9f, face - 0.008f}}, kSides).Smooth();
    wheel.rim.Add(Lathe({{rim * 0.9f, face - 0.008f}, {rim * 0.88f, floor}}, kSides).Smooth().Paint(Color::Gray()));
    // This six-sided cap hides the inner ends of the spokes: their corners lie at most 0.224 of
    // rim from the axis, and its flats are at 0.27 * cos(30°) = 0.234.
    wheel.rim.Add(Lathe({{rim * 0.27f, face - 0.02f}, {rim * 0.17f, face - 0.002f}, {0, face}}, 6));
    for (int i = 0; i < wheels.spokes; ++i)
        wheel.rim.Add(Spoke(wheels, face, true).Turn(0, 360.0f * i / wheels.spokes, 0));
    return wheel;
}

WheelShapes SimpleWheel(const CarShell& shell) {
    constexpr int kSides = 12;
    const CarProfile::Wheels& wheels = shell.profile.wheels;
    const float rim = wheels.rim * wheels.radius, face = wheels.width / 2;
    WheelShapes wheel;
    wheel.tyre = Lathe({{wheels.radius, -face}, {wheels.radius, face}}, kSides).Smooth();
    wheel.tyre.Add(Face(AtHeight(Circle({}, wheels.radius, kSides), face), Vector3::Up())).Paint(shell.palette["tyre"]);
    wheel.rim = Face(AtHeight(Circle({}, rim, kSides), face + 0.006f), Vector3::Up());
    constexpr int kGaps = 5;
    for (int i = 0; i < kGaps; ++i) {
        const Outline gap = {{0, 0.28f * rim}, {-0.3f * rim, 0.78f * rim}, {0.3f * rim, 0.78f * rim}};
        // The gaps lie 6 mm above the rim's disc, as that does above the tyre, so no two layers
        // share a plane. They belong to the tyre because BuildWheel paints the whole rim.
        wheel.tyre.Add(Face(AtHeight(gap, face + 0.012f), Vector3::Up())
                           .Turn(0, 360.0f * i / kGaps, 0)
                           .Paint(shell.palette["black"]));
    }
    return wheel;
}

}  // namespace

WheelShapes BuildWheel(const CarShell& shell) {
    WheelShapes wheel = shell.detail == CarDetail::Full ? FullWheel(shell) : SimpleWheel(shell);
    wheel.rim.Paint(shell.profile.wheels.color);

    // With a corner straight down the tyre touches the road, and its bounds give the true radius.
    const float toCorner = shell.detail == CarDetail::Full ? 9 : 15;
    // toCorner is half a side, 360 / 20 / 2 = 9 or 360 / 12 / 2 = 15 degrees, and must follow
    // kSides. It has to be applied while the axle is still y; the second turn lays the axle along
    // x.
    for (Shape* shape : {&wheel.tyre, &wheel.rim}) shape->Turn(0, toCorner, 0).Turn(0, 0, -90);
    return wheel;
}

}  // namespace tools
