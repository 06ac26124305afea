/*
 * Turns the flat outlines in a car's profile into thin coloured patches that follow the curve of
 * its body. The body's triangles are first sorted by the view they are seen from; each outline is
 * then imprinted on the triangles of its view and pushed outwards. A record of what has been laid
 * decides how far, so within a view the order of calls is the order of stacking. The four lists of
 * the profile come first, the doors follow at full detail, and the finished shapes are moved out
 * last.
 */
#include "tools/bake/cars/car_parts.h"
#include "tools/bake/scenery/pieces.h"

namespace tools {
namespace {

/// Lays details on a body, each a hair above those before it that it overlaps.
class Detailer {
public:
    Detailer(const CarShell& shell, const Shape& surface) : shell_(shell), isFull_(shell.detail == CarDetail::Full) {
        // Bumpers take part only in the front and back views. Those views keep just the triangles
        // centred more than 0.2 beyond an axle, so a detail seen from the front cannot land on the
        // windscreen or the tail.
        const Shape withBumpers = shell.Bumpers().Add(surface);
        for (const Triangle& triangle : withBumpers.triangles) {
            const float z = triangle.Center().z;
            if (z > shell.Axle() + 0.2f) SurfaceOf(View::Front).triangles.push_back(triangle);
            if (z < -shell.Axle() - 0.2f) SurfaceOf(View::Back).triangles.push_back(triangle);
        }
        SurfaceOf(View::Right) = SurfaceOf(View::Above) = surface;
    }

    void AddListed(View view, const Recipe& list) {
        for (const Recipe& detail : list.Items()) {
            detail.Allow({"as", "box", "round", "disc", "outline", "bars", "fine"});
            if (detail["fine"].Flag(false) && !isFull_) continue;
            const Outline outline = OutlineOf(detail);
            // A miss is refused only at full detail, because the simple body is coarser and may
            // not catch an outline that the full one does.
            if (!LayAs(detail["as"], view, outline) && isFull_) detail.Refuse("this misses the body");
            if (isFull_ && detail["bars"]) AddBars(view, outline, detail["bars"].Integer());
        }
    }

    void AddDoors() {
        constexpr float kSeam = 0.008f;
        const CarProfile& profile = shell_.profile;
        const CarProfile::Cabin& cabin = profile.cabin;
        // Seams run from front to back. The first stays behind the front wheel arch: with a
        // windscreen foot at 0.9, an axle at 1.3 and an arch radius of 0.35 it is Min(0.84, 0.85)
        // = 0.84.
        std::vector<float> seams = {Min(cabin.foot.y - 0.06f, shell_.Axle() - shell_.ArchRadius() - 0.1f)};
        if (!cabin.pillars.empty()) seams.push_back(cabin.pillars[0]);
        // The last seam stays ahead of the rear arch, and is added only if it leaves a rear door
        // longer than 0.55.
        const float rearmost = Max(cabin.foot.x + cabin.quarter.x, shell_.ArchRadius() + 0.1f - shell_.Axle());
        if (seams.back() - rearmost > 0.55f) seams.push_back(rearmost);

        for (const float z : seams) {
            const float belt = shell_.EdgeHeight(z);
            details_.trim.Add(
                Lay(View::Right, RoundedRectangle({z - kSeam, 0}, {z + kSeam, belt})).Paint(shell_.palette["black"]));
            // A handle sits 0.17 ahead of the seam at the back edge of its door, so the foremost
            // seam, which has no door before it, gets none.
            if (z == seams[0]) continue;
            const Vector3 handle = shell_.OnSide(Lerp(profile.clearance, belt, 0.78f), z + 0.17f);
            details_.trim.Add(Box({0.045f, 0.03f, 0.16f}).Move(handle).Paint(shell_.palette["plastic"]));
        }
    }

    CarDetails Take() { return std::move(details_); }

private:
    Shape& SurfaceOf(View view) { return surfaces_[static_cast<int>(view)]; }

    Outline OutlineOf(const Recipe& detail) const {
        // A disc is given as its centre and radius, a box as its least x and y and then its
        // greatest. Both are convex by construction, so only a free outline is checked.
        if (const Recipe disc = detail["disc"]) return Circle(disc.Triple().XY(), disc.Triple().z, isFull_ ? 10 : 6);
        if (const Recipe box = detail["box"]) {
            const std::vector<float> edges = box.Numbers(4);
            return RoundedRectangle({edges[0], edges[1]}, {edges[2], edges[3]},
                                    isFull_ ? detail["round"].Number(0) : 0);
        }
        const Outline outline = ReadPoints(detail["outline"], 3);
        if (!IsConvex(outline)) detail["outline"].Refuse("must be convex");
        return outline;
    }

    /// A light goes to its own mesh, in a dark surround; anything else names a colour. False when it misses.
    bool LayAs(const Recipe& as, View view, const Outline& outline) {
        if (as.Text() == "plate" && isFull_) return LayPlate(view, outline);
        constexpr float kSurround = 0.014f;
        const std::pair<const char*, Shape*> lights[] = {{"headLight", &details_.headLights},
                                                         {"brakeLight", &details_.brakeLights},
                                                         {"reverseLight", &details_.reverseLights},
                                                         {"blinker", &details_.blinkers}};
        Shape* mesh = &details_.trim;
        for (const auto& [name, light] : lights) {
            if (as.Text() == name) mesh = light;
        }
        const bool isSurrounded = isFull_ ? mesh != &details_.trim : mesh == &details_.brakeLights;
        // The surround goes down first and takes layer 1, which puts the light on layer 2. A light
        // that already overlaps something gets no surround.
        if (isSurrounded && LayerFor(view, outline) == 1) {
            details_.trim.Add(Lay(view, Grown(outline, kSurround)).Paint(shell_.palette["black"]));
        }
        Shape laid = Lay(view, outline);
        mesh->Add(laid.Paint(shell_.palette.Read(as)));
        return !laid.IsEmpty();
    }

    bool LayPlate(View view, const Outline& outline) {
        // Seen from the front, the car's +x is on the viewer's left, so u runs the other way. On a
        // plate 0.5 wide, the corner at x = 0.25 gets u = 1 at the back and u = 0 at the front.
        const float rightwards = view == View::Front ? -1 : 1;
        Shape plate = Lay(view, outline).Symmetrize();
        const Bounds laid = plate.Extent();
        details_.plates.Add(plate.Use("Materials/Cars/Plate").ForEachCorner([&](Corner& corner) {
            corner.uv = {0.5f + rightwards * corner.position.x / laid.Size().x,
                         InverseLerp(laid.Min().y, laid.Max().y, corner.position.y)};
        }));
        return !plate.IsEmpty();
    }

    void AddBars(View view, const Outline& outline, int count) {
        constexpr float kHalfBar = 0.007f, kInset = 0.03f;
        const Rect box = BoxOf(outline);
        for (int i = 1; i <= count; ++i) {
            // The bars split the height into count + 1 equal gaps: three bars in a box from 0.2 to
            // 0.6 lie at 0.3, 0.4 and 0.5.
            const float y = box.y + box.height * i / (count + 1);
            const Outline bar = RoundedRectangle({box.x + kInset, y - kHalfBar}, {box.XMax() - kInset, y + kHalfBar});
            details_.trim.Add(Lay(view, bar).Paint(shell_.palette["steel"]));
        }
    }

    static Rect BoxOf(const Outline& outline) {
        Vector2 least = outline[0], most = least;
        for (const Vector2 point : outline) least = Min(least, point), most = Max(most, point);
        return Rect::FromMinMax(least, most);
    }

    // Compares bounding boxes, not the outlines themselves, so two slanted details that only come
    // near each other may still be stacked. Details of other views are not considered.
    int LayerFor(View view, const Outline& outline) const {
        int layer = 1;
        for (const Laid& other : laid_) {
            if (other.view == view && other.box.Overlaps(BoxOf(outline))) layer = Max(layer, other.layer + 1);
        }
        return layer;
    }

    /// It is lifted away from the car's spine rather than along its normals, which would tear it at a crease.
    Shape Lay(View view, const Outline& outline) {
        // The layer must be found before this outline is recorded, or it would count as
        // overlapping itself.
        const int layer = LayerFor(view, outline);
        laid_.push_back({view, BoxOf(outline), layer});
        // The extra half layer keeps side details off those seen from above where both reach the
        // same part of the body: at full detail the first layers lie at 0.0045 and 0.003.
        const float lift = (isFull_ ? 0.003f : 0.008f) * (layer + (view == View::Above ? 0 : 0.5f));
        const float spineHeight = shell_.profile.wheels.radius;
        return Imprint(SurfaceOf(view), view, outline).ForEachCorner([&](Corner& corner) {
            // The spine runs between the axles at wheel-centre height. Past its ends the lift fans
            // out, so details on the nose and tail move forwards and backwards too.
            const Vector3 spine(0, spineHeight, Clamp(corner.position.z, -shell_.Axle(), shell_.Axle()));
            corner.position += (corner.position - spine).Normalized() * lift;
            corner.color = Color::White();
        });
    }

    struct Laid {
        View view;
        Rect box;
        int layer;
    };

    const CarShell& shell_;
    const bool isFull_;
    std::array<Shape, 4> surfaces_;
    std::vector<Laid> laid_;
    CarDetails details_;
};

}  // namespace

CarDetails BuildDetails(const CarShell& shell, const Shape& surface) {
    Detailer detailer(shell, surface);
    detailer.AddListed(View::Above, shell.profile["top"]);
    detailer.AddListed(View::Front, shell.profile["front"]);
    detailer.AddListed(View::Back, shell.profile["back"]);
    detailer.AddListed(View::Right, shell.profile["side"]);
    // Doors come after the side's own list, so that their seams lie over any stripe they cross.
    if (shell.detail == CarDetail::Full) detailer.AddDoors();
    return detailer.Take();
}

}  // namespace tools
