/*
 * Models the right half of the body's skin as a grid laid over a smooth surface. ChooseStations
 * fixes the cross-sections once, in the constructor; RowHeights and Columns divide each of them.
 * OnSide, OnTop and OnEnd place the points: each works out a straight-cut body from the height and
 * width functions and passes the result through Sculpt, which shapes the ends. Sides, top and ends
 * therefore meet in the same points along their common edges. The fittings use the same functions
 * and stations.
 */
#include "tools/bake/cars/car_shell.h"

#include <algorithm>

namespace tools {
namespace {

constexpr float kArchGap = 0.045f;
constexpr float kEdgeRounding = 0.06f;

/// How far the side lies inside the greatest width, from the floor (0) to the upper edge (1).
const std::vector<Vector2> kSection = {{0, 0.05f}, {0.14f, 0.022f}, {0.4f, 0.012f},
                                       {0.72f, 0}, {0.9f, 0.03f},   {1, 0.095f}};

/// A corner with the normal of the smooth surface, which keeps reflections calm however the panels are cut.
template <class Surface>
Corner CornerOn(const Surface& surface, Vector2 at, Vector2 step) {
    // The normal is the cross product of u and v, so the order of a surface's parameters decides
    // where it looks: (y, z) gives +x for the side, (z, across) gives +y for the top, and (across,
    // y) gives +z for the ends.
    const Vector3 alongU = surface(at.x + step.x, at.y) - surface(at.x - step.x, at.y);
    const Vector3 alongV = surface(at.x, at.y + step.y) - surface(at.x, at.y - step.y);
    return {surface(at.x, at.y), Cross(alongU.Normalized(), alongV.Normalized()).Normalized()};
}

}  // namespace

CarHalf& CarHalf::Add(const CarHalf& other) {
    painted.Add(other.painted);
    trim.Add(other.trim);
    glass.Add(other.glass);
    return *this;
}

// The profile and the palette are held by reference and must outlive the shell. ChooseStations
// reads the other members, so stations_ has to stay declared after them.
CarShell::CarShell(const CarProfile& profile, const Palette& palette, CarDetail detail)
    : profile(profile), palette(palette), detail(detail), stations_(ChooseStations()) {}

float CarShell::ArchRadius() const { return profile.wheels.radius + kArchGap; }

float CarShell::Overhang(float z) const {
    // With axles at 1.3, an arch radius of 0.365 and the nose at 2.1, this starts from 0 at z =
    // 1.665 and is 0.5 at 1.8825.
    return InverseLerp(Axle() + ArchRadius(), z > 0 ? Nose() : -Tail(), std::abs(z));
}

float CarShell::RoundedOff(float z, float radius) const {
    // For a radius of 0.14, a point 0.07 from the end has into = 0.07 and gives 0.14 - sqrt(0.0196
    // - 0.0049) = 0.019; at the end itself it is the full 0.14. The clamp keeps the root real
    // beyond the end.
    const float into = Clamp(radius - Min(Nose() - z, z - Tail()), 0.0f, radius);
    return radius - std::sqrt(radius * radius - into * into);
}

float CarShell::EdgeHeight(float z) const { return HeightAt(profile.line, z) - RoundedOff(z, kEdgeRounding); }

float CarShell::FloorHeight(float z) const { return profile.clearance + EndAt(z).lift * Overhang(z); }

float CarShell::LowerEdgeHeight(float z) const {
    const float fromAxle = std::abs(std::abs(z) - Axle()), radius = ArchRadius();
    // The slack of 1 mm counts the stations at exactly the arch's radius as part of it. Those that
    // ChooseStations sets 4 mm further out get the floor, so the arch's edge drops almost upright
    // between the two; the slack must stay below those 4 mm.
    if (fromAxle > radius + 0.001f) return FloorHeight(z);
    return profile.wheels.radius + std::sqrt(Max(0.0f, radius * radius - fromAxle * fromAxle));
}

float CarShell::HalfWidth(float y, float z) const {
    constexpr float kEndTaper = 0.05f;
    // This is 1 midway between the axles and falls to 0 at each axle; Min holds it there all the
    // way to the ends.
    const float betweenAxles = 0.5f + 0.5f * std::cos(kPi * Min(std::abs(z) / Axle(), 1.0f));
    const float plan = profile.width / 2 - profile.waist * betweenAxles - kEndTaper * Overhang(z) * Overhang(z) -
                       RoundedOff(z, EndAt(z).round);
    return plan - HeightAt(kSection, InverseLerp(FloorHeight(z), EdgeHeight(z), y));
}

Vector3 CarShell::Sculpt(Vector3 point) const {
    constexpr float kTuck = 0.05f;
    const CarProfile::End& end = EndAt(point.z);
    const float tip = point.z > 0 ? Nose() : Tail();
    const float across = point.x / (profile.width / 2);
    // Both shares are 0 at the bumper, which therefore stands furthest out; above grows to 1 at
    // the top of the end, below to 1 at its floor.
    const float above = InverseLerp(end.bumper, EdgeHeight(tip) + profile.crown, point.y);
    const float below = InverseLerp(end.bumper, FloorHeight(tip), point.y);
    const float setBack = end.bow * across * across + end.lean * above * std::sqrt(above) + kTuck * below * below;
    // A point moves by at most 0.8 of the length between arch and tip, scaled by its own overhang,
    // so it keeps at least a fifth of its distance from the arch and the end cannot fold back over
    // it.
    const float room = 0.8f * (std::abs(tip) - Axle() - ArchRadius());
    return point.WithZ(point.z - Sign(point.z) * Overhang(point.z) * Min(setBack, room));
}

Vector3 CarShell::OnSide(float y, float z) const {
    z = Clamp(z, Tail(), Nose());
    return Sculpt({HalfWidth(y, z), y, z});
}

Vector3 CarShell::OnTop(float across, float z) const {
    z = Clamp(z, Tail(), Nose());
    const float edge = EdgeHeight(z);
    // The crown is nearly flat in the middle and gone at across = 1, where the point equals OnSide
    // at the edge's height, so top and side join without a gap.
    return Sculpt({across * HalfWidth(edge, z), edge + profile.crown * (1 - std::pow(std::abs(across), 2.6f)), z});
}

Vector3 CarShell::OnEnd(float across, float y, float z) const { return Sculpt({across * HalfWidth(y, z), y, z}); }

std::vector<float> CarShell::ArchAngles() const {
    const int steps = detail == CarDetail::Full ? 8 : 4;
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(kPi * i / steps);
    return angles;
}

std::vector<float> CarShell::ChooseStations() const {
    const bool isFull = detail == CarDetail::Full;
    std::vector<float> stations = {Tail(), Nose()};
    for (const float axle : {-Axle(), Axle()}) {
        // The arch stations share their angles with AddArch, so the cut in the skin follows the
        // same curve as the flare and the lining.
        for (const float angle : ArchAngles()) stations.push_back(axle + ArchRadius() * std::cos(angle));
        for (const float side : {-1.0f, 1.0f}) stations.push_back(axle + side * (ArchRadius() + 0.004f));
    }
    // Earlier stations take precedence: a later one is dropped if it comes too near, which avoids
    // slivers. The ends and arches above are pushed without this test, as they must be exact.
    const auto add = [&](float z, float leastGap) {
        if (std::ranges::none_of(stations, [&](float other) { return std::abs(other - z) < leastGap; }))
            stations.push_back(z);
    };
    for (const float share : isFull ? std::vector{0.25f, 1.0f} : std::vector{0.7f}) {
        add(Nose() - share * profile.nose.round, 0.005f);
        add(Tail() + share * profile.tail.round, 0.005f);
    }
    for (const Vector2 opening : {profile.cabin.foot, profile.bed.value_or(profile.cabin.foot)}) {
        // Where the top is cut open a station must lie almost exactly on the opening's edge. A
        // simple car without a bed can be 0.15 m off, because IsOpenAbove lets its top run on
        // under the cabin.
        add(opening.x, isFull || profile.bed ? 0.002f : 0.15f);
        add(opening.y, isFull || profile.bed ? 0.002f : 0.15f);
    }
    for (const Vector2 point : profile.line) add(point.x, isFull ? 0.06f : 0.25f);

    // A dent moves only the vertices near it, so no panel of a driven car is long.
    constexpr float kLongestPanel = 0.3f;
    // Candidates come every 0.075 m, and one is kept only if it is at least 0.18 m from every
    // station so far.
    for (float z = Tail(); isFull && z < Nose(); z += kLongestPanel / 4) add(z, kLongestPanel * 0.6f);
    std::ranges::sort(stations);
    return stations;
}

std::vector<float> CarShell::RowHeights(float z) const {
    constexpr float kLeastWing = 0.02f;
    // Rows below the arch are raised to its edge, where their panels shrink to nothing; that is
    // how the arch is cut out. With the floor at 0.2, the edge at 0.9 and the arch at 0.685,
    // heights of 0.2, 0.298 and 0.48 all become 0.685, while 0.704, 0.83 and 0.9 stay. The number
    // of rows is the same at every station, which AddSide needs to pair them.
    const float lowest = Min(LowerEdgeHeight(z), EdgeHeight(z) - kLeastWing);
    std::vector<float> heights;
    for (const Vector2 row : kSection) {
        if (detail == CarDetail::Simple && (row == kSection[2] || row == kSection[4])) continue;
        heights.push_back(Max(Lerp(FloorHeight(z), EdgeHeight(z), row.x), lowest));
    }
    return heights;
}

std::vector<float> CarShell::Columns() const {
    return detail == CarDetail::Full ? std::vector{0.0f, 0.4f, 0.78f, 1.0f} : std::vector{0.0f, 0.65f, 1.0f};
}

bool CarShell::IsOpenAbove(float z) const {
    const auto isWithin = [&](Vector2 span) { return z > span.x && z < span.y; };
    constexpr float kHiddenByCabin = 0.3f;
    const Vector2 margin = detail == CarDetail::Full ? Vector2() : Vector2(kHiddenByCabin, -kHiddenByCabin);
    return isWithin(profile.cabin.foot + margin) || (profile.bed && isWithin(*profile.bed));
}

CarHalf CarShell::Skin() const {
    CarHalf half;
    AddSide(half);
    AddTop(half);
    AddEnd(half, Nose());
    AddEnd(half, Tail());
    return half;
}

/// The lowest row is a dark skirt, which sets the car on the road.
void CarShell::AddPanel(CarHalf& half, int row, const std::vector<Corner>& corners) const {
    if (row > 0) {
        half.painted.AddFan(corners);
    } else {
        half.trim.Add(Shape().AddFan(corners).Paint(palette["plastic"]));
    }
}

void CarShell::AddSide(CarHalf& half) const {
    const auto surface = [&](float y, float z) { return OnSide(y, z); };
    const auto corner = [&](float y, float z) { return CornerOn(surface, {y, z}, {0.035f, 0.03f}); };
    for (int i = 1; i < Count(stations_); ++i) {
        const float rear = stations_[i - 1], front = stations_[i];
        const std::vector<float> behind = RowHeights(rear), ahead = RowHeights(front);
        for (int row = 0; row + 1 < Count(behind); ++row) {
            AddPanel(half, row,
                     {corner(behind[row], rear), corner(behind[row + 1], rear), corner(ahead[row + 1], front),
                      corner(ahead[row], front)});
        }
    }
}

void CarShell::AddTop(CarHalf& half) const {
    const auto surface = [&](float z, float across) { return OnTop(across, z); };
    const auto corner = [&](float z, float across) { return CornerOn(surface, {z, across}, {0.09f, 0.05f}); };
    const std::vector<float> columns = Columns();
    for (int i = 1; i < Count(stations_); ++i) {
        const float rear = stations_[i - 1], front = stations_[i];
        // A panel is left out or kept whole, judged by its middle, so the opening's edge is only
        // as exact as the stations near it.
        if (IsOpenAbove((rear + front) / 2)) continue;
        for (int column = 1; column < Count(columns); ++column) {
            const float inner = columns[column - 1], outer = columns[column];
            half.painted.AddFan({corner(rear, inner), corner(front, inner), corner(front, outer), corner(rear, outer)});
        }
    }
}

void CarShell::AddEnd(CarHalf& half, float z) const {
    const std::vector<float> columns = Columns(), rows = RowHeights(z);
    const auto surface = [&](float across, float y) { return OnEnd(across, y, z); };
    const auto corner = [&](int column, int row) {
        const float across = columns[column];
        const bool isTop = row + 1 == Count(rows);
        // The top row follows the crown instead of the straight edge, and so meets the last points
        // of AddTop.
        Corner result = CornerOn(surface, {across, isTop ? OnTop(across, z).y : rows[row]}, {0.05f, 0.04f});
        result.normal *= Sign(z);
        return result;
    };
    for (int row = 0; row + 1 < Count(rows); ++row) {
        for (int column = 0; column + 1 < Count(columns); ++column) {
            std::vector corners = {corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                                   corner(column, row + 1)};
            // The corners run anticlockwise as seen from the front; at the tail they are reversed
            // to look backwards, as the normal is above.
            if (z < 0) std::ranges::reverse(corners);
            AddPanel(half, row, corners);
        }
    }
}

}  // namespace tools
