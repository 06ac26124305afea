/*
 * Builds the upper part of a car as one skin stretched between ribs, then sorts its faces by
 * finish. The ribs run round the right side from the middle of the windscreen to the middle of the
 * rear window, and each is turned into a column of points from the body to the roof's centre line.
 * Neighbouring columns are joined band by band, and each face carries its finish as a temporary
 * material name until it is sorted into glass, paint, trim or lining. The door mirror is built
 * separately, about a place that others can ask for.
 */
#include "tools/bake/cars/car_parts.h"

namespace tools {
namespace {

constexpr float kRoofArch = 0.03f;
constexpr float kRoofRounding = 0.045f;
constexpr float kRoofCrown = 0.03f;

/// A line from the body up to the roof. Going round from the middle of the windscreen, they divide the greenhouse into
/// windows and pillars.
struct Rib {
    enum class Next { Glass, Pillar, DarkPillar };

    Vector3 foot;
    Vector2 head;  ///< (x, z)
    Next next;     ///< What lies between it and the one behind.
};

float RoofHeight(const CarProfile::Cabin& cabin, float z) {
    // Runs from -1 at the back edge of the roof to 1 at the front. The arch adds 0.03 halfway and
    // nothing at the edges. Ribs reach past the edges, where the lower limit stops the drop at
    // 0.012.
    const float along = 2 * (z - cabin.roof.x) / (cabin.roof.y - cabin.roof.x) - 1;
    const float arch = kRoofArch * Max(1 - along * along, -0.4f);
    return Lerp(cabin.height.x, cabin.height.y, along / 2 + 0.5f) + arch;
}

std::vector<Rib> RibsOf(const CarShell& shell) {
    using enum Rib::Next;
    const CarProfile::Cabin& cabin = shell.profile.cabin;
    const float side = shell.OnTop(1, 0).x - cabin.taper;
    const float cowl = cabin.foot.y, deck = cabin.foot.x, brow = cabin.roof.y, nape = cabin.roof.x;
    // The rear window bows less than the windscreen, and by no more than 0.6 of the distance from
    // its foot to the tail.
    const float bow = cabin.bow,
                rearBow = Min(0.6f * bow, 0.6f * (deck - shell.Tail())) * (shell.profile.bed ? 0.3f : 1);
    const Rib::Next rearWindow = cabin.hasRearWindow ? Glass : Pillar;

    std::vector<Rib> ribs = {
        {shell.OnTop(0, cowl + bow + 0.04f), {0, brow + 0.7f * bow}, Glass},
        {shell.OnTop(0.55f, cowl + 0.72f * bow + 0.04f), {0.55f * side, brow + 0.52f * bow}, Glass},
        {shell.OnTop(0.945f, cowl + 0.04f), {side - 0.045f, brow + 0.03f}, Pillar},
        {shell.OnTop(1, cowl - 0.06f), {side, brow - 0.045f}, Glass}};
    constexpr float kHalfPillar = 0.045f, kPillarLean = 0.07f;
    // Each pillar adds two ribs, its front edge and then its back edge, so pillars must be listed
    // from front to back. A pillar at z = 0.1 under a brow at 0.2 has its foot centred at 0.1 and
    // its head at Min(0.03, 0) = 0.
    for (const float z : cabin.pillars) {
        const float head = Min(z - kPillarLean, brow - 0.2f);
        ribs.push_back({shell.OnTop(1, z + kHalfPillar), {side + 0.01f, head + kHalfPillar}, DarkPillar});
        ribs.push_back({shell.OnTop(1, z - kHalfPillar), {side + 0.01f, head - kHalfPillar}, Glass});
    }
    ribs.push_back({shell.OnTop(1, deck + cabin.quarter.x), {side, nape + cabin.quarter.y}, Pillar});
    ribs.push_back({shell.OnTop(1, deck + 0.03f), {side - 0.015f, nape + 0.03f}, Pillar});
    ribs.push_back({shell.OnTop(0.88f, deck - 0.02f), {side - 0.1f, nape - 0.02f}, rearWindow});
    ribs.push_back(
        {shell.OnTop(0.5f, deck - 0.7f * rearBow - 0.02f), {0.5f * side, nape - 0.5f * rearBow - 0.02f}, rearWindow});
    ribs.push_back({shell.OnTop(0, deck - rearBow - 0.02f), {0, nape - 0.7f * rearBow - 0.02f}, rearWindow});
    return ribs;
}

/// The bands between the points of a rib, from the body up.
enum Band { Sill, LowerGlass, UpperGlass, Header, RoofEdge, OuterRoof, InnerRoof, BandCount };

Ring PointsOf(const Rib& rib, const CarProfile::Cabin& cabin) {
    constexpr float kSunk = 0.015f, kBulge = 0.02f, kRoofEnd = 0.3f;
    const Vector3 head(rib.head.x, RoofHeight(cabin, rib.head.y), rib.head.y);
    const float length = Distance(rib.foot, head);
    // The roof converges on a line that stops 0.3 short of either end. On a roof shorter than 0.6
    // the front limit would fall behind the rear one, so both become roof.x + 0.3.
    const Vector3 spine(0, head.y,
                        Clamp(head.z, cabin.roof.x + kRoofEnd, Max(cabin.roof.y - kRoofEnd, cabin.roof.x + kRoofEnd)));
    const Vector3 inwards = (spine - head).Normalized();
    const auto onRoof = [&](Vector3 at, float rise) { return at.WithY(RoofHeight(cabin, at.z) + rise); };
    // Band b lies between points b and b + 1, so these must keep the order of Band, with one point
    // more than there are bands. Dividing by the length keeps the strips at sill and header 0.03
    // wide however long the rib is.
    return {rib.foot - Vector3(0, kSunk, 0),
            Lerp(rib.foot, head, 0.03f / length),
            Lerp(rib.foot, head, 0.5f) + (Vector3::Up() * 0.5f - inwards) * kBulge,
            Lerp(head, rib.foot, 0.03f / length),
            head,
            onRoof(head + inwards * 0.085f, kRoofRounding),
            onRoof(Lerp(head, spine, 0.55f), kRoofRounding + 0.8f * kRoofCrown),
            onRoof(spine, kRoofRounding + kRoofCrown)};
}

}  // namespace

Greenhouse BuildGreenhouse(const CarShell& shell) {
    const CarProfile::Cabin& cabin = shell.profile.cabin;
    const std::vector<Rib> ribs = RibsOf(shell);
    // A point low in the middle of the cabin. The sum of two opposite corners less twice this
    // point gives a direction out of the car, which tells each face which side is its front.
    const Vector3 inside = shell.OnTop(0, (cabin.roof.x + cabin.roof.y) / 2);
    std::vector<int> edges = {Sill, LowerGlass, UpperGlass, Header, RoofEdge, OuterRoof, InnerRoof, BandCount};
    if (shell.detail == CarDetail::Simple) edges = {LowerGlass, RoofEdge, OuterRoof, BandCount};

    // Smoothed as one skin, with each face marked by what it is, and then taken apart.
    Shape skin;
    for (int i = 1; i < Count(ribs); ++i) {
        Ring ahead = PointsOf(ribs[i - 1], cabin), behind = PointsOf(ribs[i], cabin);
        // The simple model has no sill band, so its glass starts from the sunken foot instead, and
        // no gap opens above the body.
        if (shell.detail == CarDetail::Simple) ahead[LowerGlass] = ahead[Sill], behind[LowerGlass] = behind[Sill];
        for (int edge = 1; edge < Count(edges); ++edge) {
            const int band = edges[edge - 1], top = edges[edge];
            const Rib::Next kind = ribs[i - 1].next;
            // The order of the tests matters: the header is painted even over a dark pillar, and
            // the sill is dark under glass but painted under a painted pillar.
            const char* finish = band >= RoofEdge                                ? "roof"
                                 : kind == Rib::Next::Pillar || band == Header   ? "paint"
                                 : kind == Rib::Next::DarkPillar || band == Sill ? "dark"
                                                                                 : "glass";
            skin.Add(Face({ahead[band], ahead[top], behind[top], behind[band]}, ahead[band] + behind[top] - inside * 2)
                         .Use(finish));
        }
    }
    // Mirrored before smoothing, so that normals on the centre line take both sides into account;
    // the left half is dropped again below.
    skin.Symmetrize().Smooth(42);

    Greenhouse house;
    for (const Triangle& triangle : skin.triangles) {
        if (triangle.Center().x < 0) continue;
        const std::string& finish = triangle.material;
        Shape face = Shape{{triangle}}.Use(kPlainMaterial);
        if (finish == "glass") {
            house.glass.Add(face);
            continue;
        }
        // The lining is the same face turned inwards. Glass has left the loop by now and gets
        // none.
        house.lining.Add(Shape(face).Flip().Paint(shell.palette[finish == "roof" ? "headliner" : "charcoal"]));
        if (finish == "dark") {
            house.trim.Add(face.Paint(shell.palette["black"]));
        } else if (finish == "roof" && cabin.roofColor) {
            house.trim.Add(face.Paint(*cabin.roofColor));
        } else {
            house.painted.Add(face);
        }
    }
    return house;
}

Vector3 MirrorPlace(const CarShell& shell) {
    return shell.OnTop(1, shell.profile.cabin.foot.y - 0.26f) + Vector3(0.16f, 0.085f, 0);
}

CarHalf BuildMirror(const CarShell& shell) {
    const bool isFull = shell.detail == CarDetail::Full;
    const Outline face = RoundedRectangle({-0.09f, -0.05f}, {0.09f, 0.06f}, isFull ? 0.03f : 0);
    const Vector3 place = MirrorPlace(shell);
    const auto ring = [&](float grown, float z) {
        Ring points;
        // The slant sets the outer edge back, by 0.018 at x = 0.09, which turns the glass towards
        // the driver.
        for (const Vector2 point : Grown(face, grown)) points.push_back(place + Vector3(point, z - 0.2f * point.x));
        return points;
    };
    CarHalf mirror;
    mirror.painted = Loft({ring(0, 0), ring(-0.02f, 0.09f)}).Smooth();
    if (!isFull) return mirror;
    // The glass sits 0.004 behind the housing's opening so that the two do not coincide.
    mirror.trim = Face(ring(-0.012f, -0.004f), Vector3::Back())
                      .Paint(shell.palette["glass"])
                      .Occlude(place.y - 0.04f, place.y + 0.05f, 0.45f);
    // The arm starts 0.2 inwards of a place that is 0.16 outside the body's edge, so its root is
    // hidden 0.04 inside.
    mirror.trim.Add(Beam(place + Vector3(-0.2f, -0.09f, 0.05f), place + Vector3(-0.04f, -0.035f, 0.05f), {0.05f, 0.03f})
                        .Paint(shell.palette["plastic"]));
    return mirror;
}

}  // namespace tools
