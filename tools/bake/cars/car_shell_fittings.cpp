/*
 * Adds what the skin leaves open: flares and linings for the wheel arches, the floor, an optional
 * load bed, and bumpers. Like the skin, the fittings are the right half only. They are fitted by
 * asking the shell's own surface functions, arch angles and stations, so they follow a change of
 * profile, but they also repeat some of its small distances, which have to be kept in step.
 * Bumpers are returned apart from the other fittings.
 */
#include <algorithm>

#include "tools/bake/cars/car_shell.h"

namespace tools {
namespace {

/// A skin through curves whose every face looks towards the side that `facing` gives for its middle.
template <class Facing>
Shape Strip(const Ring& a, const Ring& b, Facing facing) {
    // Both curves need the same number of points, since the length of the first one governs the
    // loop.
    Shape strip;
    for (size_t i = 1; i < a.size(); ++i)
        strip.Add(Face({a[i - 1], a[i], b[i], b[i - 1]}, facing((a[i - 1] + b[i]) / 2)));
    return strip;
}

}  // namespace

CarHalf CarShell::Fittings() const {
    CarHalf half;
    AddArch(half, Axle());
    AddArch(half, -Axle());
    AddFloor(half);
    if (profile.bed) AddBed(half, *profile.bed);
    return half;
}

void CarShell::AddArch(CarHalf& half, float axle) const {
    constexpr float kLipWidth = 0.03f, kFlareWidth = 0.085f, kSteeringRoom = 0.2f;
    const Vector3 hub(0, profile.wheels.radius, axle);
    // Each curve runs from the floor ahead of the wheel over the arch to the floor behind it, 11
    // points in full detail and 7 in simple, so that Strip can pair any two. With an x it lies in
    // an upright plane; without one it follows the body, 8 mm inside the skin so that no gap
    // shows.
    const auto curve = [&](float beyondArch, std::optional<float> x) {
        const float radius = ArchRadius() + beyondArch;
        Ring ring = {{0, FloorHeight(axle + radius), axle + radius}};
        for (const float angle : ArchAngles())
            ring.push_back(hub + Vector3(0, std::sin(angle), std::cos(angle)) * radius);
        ring.push_back({0, FloorHeight(axle - radius), axle - radius});
        for (Vector3& point : ring) {
            // On a low body a wide flare could rise above the upper edge; this holds it 1 cm
            // below.
            point.y = Min(point.y, EdgeHeight(point.z) - 0.01f);
            point.x = x ? *x : HalfWidth(point.y, point.z) - 0.008f;
        }
        // The flare runs out into the skirt.
        for (Vector3* foot : {&ring.front(), &ring.back()}) foot->x = Min(foot->x, HalfWidth(foot->y, foot->z) + 0.01f);
        return ring;
    };
    const float outside = profile.width / 2 + profile.flare;
    const Ring edge = curve(-0.005f, outside), lip = curve(kLipWidth, outside);
    // For a width of 1.7, a flare of 0.02 and a tyre of 0.23, the inner wall is at 0.87 - 0.23 -
    // 0.2 = 0.44, which is 0.195 m inside the tyre's inner face.
    const Ring well = curve(0, outside - profile.wheels.width - kSteeringRoom);

    // The 0.3 matters for the lip, which lies flat in the plane x = outside: a purely radial
    // direction would not say which of its sides is the front.
    const auto outwards = [&](Vector3 at) { return (at - hub).WithX(0.3f); };
    const bool hasLip = detail == CarDetail::Full;
    Shape flare = Strip(hasLip ? lip : edge, curve(kFlareWidth, {}), outwards).Smooth(60);
    // The lip joins after the smoothing, so the flare's normals are worked out without it.
    if (hasLip) flare.Add(Strip(edge, lip, outwards));
    if (profile.arches == CarProfile::Finish::Painted) {
        half.painted.Add(flare);
    } else {
        half.trim.Add(flare.Paint(palette[profile.arches == CarProfile::Finish::Black ? "plastic" : "chrome"]));
    }
    Shape lining = Strip(edge, well, [&](Vector3 at) { return (hub - at).WithX(0); });
    half.trim.Add(lining.Add(Face(well, Vector3::Right())).Paint(palette["black"]));
}

void CarShell::AddFloor(CarHalf& half) const {
    // The notch ends 4 mm beyond the arch, like the shell's stations there, so the floor's corners
    // fall on the lowest points of the skin. The 0.2 repeats kSteeringRoom in AddArch and must
    // change with it, or the floor no longer ends at the wall of the well.
    const float clear = ArchRadius() + 0.004f, well = HalfTrack() - profile.wheels.width - 0.2f;
    const auto edge = [&](float z) { return OnSide(FloorHeight(z), z); };
    Ring outline = {OnEnd(0, FloorHeight(Tail()), Tail()), edge(Tail())};
    for (const float axle : {-Axle(), Axle()}) {
        const Vector3 behind = edge(axle - clear), ahead = edge(axle + clear);
        outline.insert(outline.end(), {behind, behind.WithX(well), ahead.WithX(well), ahead});
    }
    outline.insert(outline.end(), {edge(Nose()), OnEnd(0, FloorHeight(Nose()), Nose())});
    half.trim.Add(Face(outline, Vector3::Down()).Paint(palette["black"]));
}

Shape CarShell::Bumpers() const {
    return profile.bumpers == CarProfile::Finish::Painted ? Shape() : Bumper(Nose()).Add(Bumper(Tail()));
}

Shape CarShell::Bumper(float z) const {
    const bool isChrome = profile.bumpers == CarProfile::Finish::Chrome;
    const float y = EndAt(z).bumper, reach = 0.055f, halfHeight = isChrome ? 0.06f : 0.1f;

    // Round the end from its middle to the wheel arch.
    Ring path;
    for (const float across : Columns()) path.push_back(OnEnd(across, y, z));
    std::vector<float> towardsArch = stations_;
    if (z > 0) std::reverse(towardsArch.begin(), towardsArch.end());
    // This begins at 1 because the first station is the tip, which the last column has already
    // reached. It relies on the stations being sorted and ends at the arch, where the overhang is
    // 0.
    for (int i = 1; Overhang(towardsArch[i]) > 0; ++i) path.push_back(OnSide(y, towardsArch[i]));

    std::vector<Ring> sections;
    for (int i = 0; i < Count(path); ++i) {
        const bool isLast = i + 1 == Count(path);
        // The first section is set square to the car's middle, so that the mirrored half continues
        // it without a kink.
        const Vector3 along = i == 0 ? Vector3::Right() : path[isLast ? i : i + 1] - path[i - 1];
        // The cross product points forward at the nose, and Sign turns it round for the tail. At
        // the arch the bumper's reach shrinks from 0.055 to 0.01, so that it ends close to the
        // body.
        const Vector3 out = Cross(along, Vector3::Up()).Normalized() * Sign(z) * (isLast ? 0.01f : reach);
        // The back of the section lies 4 cm behind the path and so inside the body, which hides
        // the tube's open side.
        const Vector3 up(0, halfHeight, 0), in = out.Normalized() * -0.04f;
        sections.push_back({path[i] + in - up, path[i] + out * 0.7f - up, path[i] + out + up * 0.4f,
                            path[i] + out * 0.6f + up, path[i] + in + up});
    }
    return Loft(sections, Lofting::Tube).Smooth(40).Paint(palette[isChrome ? "chrome" : "plastic"]);
}

void CarShell::AddBed(CarHalf& half, Vector2 span) const {
    constexpr float kInner = 0.88f;
    // The arch's top is at the wheel's radius plus the arch's, so the bed clears the wells by 2
    // cm: 0.32 + 0.365 + 0.02 = 0.705.
    const float floor = profile.wheels.radius + ArchRadius() + 0.02f;
    const Vector3 rear = OnTop(kInner, span.x), front = OnTop(kInner, span.y);
    Shape liner = Face({rear, front, OnTop(1, span.y), OnTop(1, span.x)}, Vector3::Up());
    liner.Add(Face({rear, front, front.WithY(floor), rear.WithY(floor)}, Vector3::Left()));
    for (const float z : {span.x, span.y}) {
        Ring wall = {OnTop(0, z).WithY(floor)};
        // The wall's upper edge uses the same columns as AddTop, and so fits the crowned edge that
        // the skin leaves at the opening.
        for (const float across : Columns()) wall.push_back(OnTop(across, z));
        wall.push_back(wall.back().WithY(floor));
        liner.Add(Face(wall, z == span.x ? Vector3::Forward() : Vector3::Back()));
    }
    liner.Add(
        Face({OnTop(0, span.x).WithY(floor), OnTop(0, span.y).WithY(floor), front.WithY(floor), rear.WithY(floor)},
             Vector3::Up()));
    if (detail == CarDetail::Full) {
        for (const float x : {0.12f, 0.36f, 0.6f}) {
            liner.Add(BoxBetween({x - 0.04f, floor, rear.z + 0.1f}, {x + 0.04f, floor + 0.03f, front.z - 0.1f})
                          .Paint(Shaded(Color::White(), 1.3f)));
        }
    }
    half.trim.Add(liner.Paint(palette["charcoal"]).Occlude(floor, rear.y, 0.8f));
}

}  // namespace tools
