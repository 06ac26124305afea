/*
 * Furnishes the cabin from a single point, the driver's eye, which is fitted under the roof and
 * above the base of the windscreen. The heights and depths of dashboard, seats and floor are
 * derived from that eye and the body, once, when the builder is constructed. Parts that both sides
 * share are modelled on the right and mirrored; those that belong to the driver or already span
 * the middle are added afterwards. The steering wheel and one needle are returned apart, about
 * their own hubs, so that they can turn.
 */
#include "tools/bake/cars/car_parts.h"

namespace tools {
namespace {

/// Well under the roof, yet high enough to see over the bonnet.
Vector3 EyeOf(const CarShell& shell) {
    const CarProfile::Cabin& cabin = shell.profile.cabin;
    const float cowl = shell.EdgeHeight(cabin.foot.y);
    // The roof has the last word over the view: with a roof at 1.2 and a cowl at 0.95 the clamp
    // gives 1.23, and the outer limit brings the eye down to 1.09.
    const float y = Min(Clamp(cabin.height.y - 0.17f, cowl + 0.28f, cowl + 0.37f), cabin.height.y - 0.11f);
    return {-0.46f * shell.OnTop(1, 0).x, y, Min(cabin.roof.y - 0.28f, cabin.foot.y - 0.92f)};
}

/// Lays the cabin out round the driver's eye.
class Upholsterer {
public:
    // The eye is worked out before the three values that follow it, which all read it. The floor
    // ends where the rear wheel arch begins, or further back if that is less than 0.35 behind the
    // eye, but at least 0.03 ahead of the cabin's rear foot. With the rear foot at -1.2, an axle
    // at 1.3, an arch radius of 0.35 and the eye at z = 0, it ends at -0.95.
    explicit Upholsterer(const CarShell& shell)
        : shell_(shell),
          palette_(shell.palette),
          cabin_(shell.profile.cabin),
          halfWidth_(shell.OnTop(1, 0).x),
          floor_(shell.profile.clearance + 0.12f),
          eye_(EyeOf(shell)),
          dashTop_(Min(shell.EdgeHeight(cabin_.foot.y) + 0.05f, eye_.y - 0.25f)),
          dashEdge_(eye_.z + 0.7f),
          tubEnd_(Max(cabin_.foot.x + 0.03f, Min(shell.ArchRadius() - shell.Axle(), eye_.z - 0.35f))) {}

    Interior Build() const {
        Shape half = Tub();
        // The eye is left of the middle, so its negated x puts this seat on the right; mirroring
        // then gives the driver's.
        half.Add(Dashboard()).Add(Seat().Move({-eye_.x, 0, 0}));
        // The bench reaches 0.42 ahead of the floor's end and a front seat's back 0.23 behind the
        // eye, so beyond 0.65 the two clear each other.
        if (eye_.z - tubEnd_ > 0.65f) half.Add(Bench());
        // Instruments are added after mirroring, or the passenger would get a set as well.
        half.Symmetrize().Add(Instruments()).Add(Console());
        // The needle's hub repeats the offsets that place the right-hand dial, so a change to
        // either must be made to both.
        return {.cabin = half,
                .steeringWheel = SteeringWheel(),
                .steeringHub = {eye_.x, dashTop_ - 0.09f, eye_.z + 0.53f},
                .steeringTilt = 18,
                .rpmNeedle = RpmNeedle(),
                .rpmHub = Vector3(eye_.x + kRpmDialX, dashTop_ + kDialY, dashEdge_ + kNeedleZ),
                .eye = eye_};
    }

private:
    /// The floor, the inside of the doors and the shelf behind the seats.
    Shape Tub() const {
        constexpr float kDoorTop = 0.9f;
        // Both rings run from back to front, and the faces below pick their points by index: 2 is
        // the floor's end, 3 the eye and 4 the dashboard. A station added or moved in the list
        // shifts them.
        Ring edge, inner;
        for (const float z :
             {cabin_.foot.x, Lerp(cabin_.foot.x, tubEnd_, 0.5f), tubEnd_, eye_.z, dashEdge_, cabin_.foot.y}) {
            edge.push_back(shell_.OnTop(1, z));
            inner.push_back(shell_.OnTop(kDoorTop, z).WithY(edge.back().y - 0.01f));
        }
        Shape tub;
        for (int i = 1; i < Count(edge); ++i)
            tub.Add(Face({edge[i - 1], edge[i], inner[i], inner[i - 1]}, Vector3::Up()));
        const Vector3 rear = inner[2], front = inner[4];
        tub.Add(Face({inner[0], inner[1], rear, rear.WithX(0), inner[0].WithX(0)}, Vector3::Up()));
        tub.Add(Face({inner[0], shell_.OnTop(0.78f, cabin_.foot.x), shell_.OnTop(0, cabin_.foot.x), inner[0].WithX(0)},
                     Vector3::Forward()));
        tub.Add(Face({rear, rear.WithX(0), {0, floor_, rear.z}, rear.WithY(floor_)}, Vector3::Forward()));
        tub.Add(Face({front, front.WithX(0), {0, floor_, front.z}, front.WithY(floor_)}, Vector3::Back())
                    .Move({0, 0, 0.05f}));
        tub.Add(
            Face({rear.WithY(floor_), front.WithY(floor_), {0, floor_, front.z}, {0, floor_, rear.z}}, Vector3::Up()));
        // Painted before the door's side is added, so that the door keeps its own colour.
        tub.Paint(palette_["charcoal"]);
        const Vector3 ahead = front + Vector3(0, 0, 0.05f);
        tub.Add(Face({rear, inner[3], ahead, ahead.WithY(floor_), rear.WithY(floor_)}, Vector3::Left())
                    .Paint(palette_["upholstery"]));
        return tub.Occlude(floor_, dashTop_, 0.45f);
    }

    /// From the foot of the windscreen to the driver's knees.
    Shape Dashboard() const {
        std::vector<Ring> sections;
        // The sections run from the middle outwards and follow the windscreen's own bow, 0.02
        // behind the foot of the glass at the first two. At the last the bow is negative, which
        // draws the corner back.
        for (const auto& [across, bowed] : {std::pair{0.0f, 1.0f}, {0.55f, 0.72f}, {0.97f, -0.2f}}) {
            const Vector3 cowl =
                shell_.OnTop(across, cabin_.foot.y + bowed * cabin_.bow + 0.02f) + Vector3(0, 0.02f, 0);
            const Vector3 edge(cowl.x, dashTop_, dashEdge_);
            // The second point is held at least 0.02 behind the first, so that the top does not
            // fold over itself at the corner.
            sections.push_back(
                {cowl, shell_.OnTop(across, Min(cabin_.foot.y - 0.03f, cowl.z - 0.02f)) + Vector3(0, 0.025f, 0),
                 edge + Vector3(0, 0, 0.04f), edge + Vector3(0, -0.04f, 0), edge + Vector3(0, -0.13f, 0),
                 edge + Vector3(0, -0.3f, 0.05f)});
        }
        // The band from 0.04 to 0.13 below the top of the dashboard; the black panel added at the
        // end is centred on it, at 0.085.
        constexpr int kFascia = 3;
        Shape dash;
        for (int i = 1; i < Count(sections); ++i) {
            const Ring &a = sections[i - 1], &b = sections[i];
            for (int band = 0; band + 1 < Count(a); ++band) {
                dash.Add(Face({a[band], a[band + 1], b[band + 1], b[band]}, {0, 1, -0.8f})
                             .Paint(palette_[band == kFascia ? "upholstery" : "plastic"]));
            }
        }
        return dash.Add(Panel({0.13f, 0.05f})
                            .Move({halfWidth_ - 0.17f, dashTop_ - 0.085f, dashEdge_ - 0.005f})
                            .Paint(palette_["black"]));
    }

    static constexpr float kDial = 0.047f;
    static constexpr float kDialY = -0.015f;
    static constexpr float kRpmDialX = 0.06f;  ///< The engine-speed dial is the right one; its needle turns.
    static constexpr float kNeedleZ = -0.051f;

    /// Points along +x from the hub, so that a turn of 180 degrees sweeps it over the top of the dial.
    Shape RpmNeedle() const {
        // With its middle 0.35 of the dial's radius from the hub and a length of 0.8, the needle
        // reaches 0.75 outwards and leaves a short tail of 0.05 behind the hub.
        return Panel({kDial * 0.8f, 0.005f})
            .Move({kDial * 0.35f, 0, 0})
            .Paint(palette_["orange"])
            .Use("Materials/Unlit");
    }

    Shape Instruments() const {
        const Outline hood = {{-0.045f, -0.11f}, {-0.045f, 0.045f}, {0.05f, 0.05f}, {0.24f, -0.01f}, {0.24f, -0.11f}};
        Shape instruments = Extrusion(hood, 0.3f, 0.018f).Paint(palette_["black"]);
        const auto disc = [&](float radius, float z, const char* color) {
            return Face(AtHeight(Circle({}, radius, 12), 0), Vector3::Up())
                .Turn(-90, 0, 0)
                .Move({0, 0, z})
                .Paint(palette_[color]);
        };
        for (const float side : {-1.0f, 1.0f}) {
            // Rim, face and needle are 0.002 apart, each nearer the driver, so that none hides or
            // flickers through another.
            Shape dial = disc(kDial, -0.047f, "chrome").Add(disc(kDial - 0.006f, -0.049f, "navy"));
            // Only the left dial has a needle baked in, fixed at 75 - 25 = 50 degrees. It is moved
            // out before it is turned, so that it swings about the hub and not about its own
            // middle.
            if (side < 0) {
                dial.Add(Panel({0.005f, kDial * 0.8f})
                             .Move({0, kDial * 0.35f, kNeedleZ})
                             .Turn(0, 0, 75 + 25 * side)
                             .Paint(palette_["orange"]));
            }
            instruments.Add(dial.Move({side * kRpmDialX, kDialY, 0}).Use("Materials/Unlit"));
        }
        return instruments.Move({eye_.x, dashTop_, dashEdge_});
    }

    Shape Console() const {
        // The top stays at least 0.1 above the floor, even where the dashboard is low.
        Shape console =
            BoxBetween({-0.11f, floor_, eye_.z - 0.1f}, {0.11f, Max(dashTop_ - 0.4f, floor_ + 0.1f), dashEdge_ + 0.1f})
                .Paint(palette_["plastic"]);
        console.Add(
            BoxBetween({-0.13f, dashTop_ - 0.14f, dashEdge_ - 0.025f}, {0.13f, dashTop_ + 0.01f, dashEdge_ + 0.03f})
                .Paint(palette_["black"]));

        // A street map.
        Shape screen = Panel({0.23f, 0.12f}).Paint(palette_["navy"]);
        // Streets, route and arrow are each 0.001 nearer the driver than what they cross.
        screen.Add(Panel({0.23f, 0.008f}).Move({0, 0.02f, -0.001f}).Paint(palette_["slate"]));
        screen.Add(Panel({0.008f, 0.12f}).Move({-0.06f, 0, -0.001f}).Paint(palette_["slate"]));
        screen.Add(Panel({0.012f, 0.12f}).Move({0.02f, 0, -0.002f}).Paint(palette_["teal"]));
        screen.Add(
            Face({{0.005f, -0.04f, -0.003f}, {0.02f, -0.01f, -0.003f}, {0.035f, -0.04f, -0.003f}}, Vector3::Back()));
        return console.Add(screen.Move({0, dashTop_ - 0.065f, dashEdge_ - 0.028f}).Use("Materials/Unlit"));
    }

    Shape Seat() const {
        // The cushion hangs 0.72 below the eye but keeps 0.08 above the floor, so in a low car the
        // seat gets shorter, not sunken.
        const float cushion = Max(eye_.y - 0.72f, floor_ + 0.08f), shoulder = eye_.y - 0.19f;
        const Outline side = {{0.5f, floor_},     {0.5f, cushion + 0.04f}, {0.04f, cushion},
                              {-0.12f, shoulder}, {-0.23f, shoulder},      {-0.14f, floor_}};
        Shape seat = Extrusion(side, 0.48f, 0.035f);
        seat.Add(Box({0.24f, 0.17f, 0.09f}).Move({0, shoulder + 0.02f, -0.2f}));
        return seat.Move({0, 0, eye_.z}).Paint(palette_["upholstery"]).Occlude(floor_, shoulder, 0.55f);
    }

    Shape Bench() const {
        const float top = shell_.EdgeHeight(tubEnd_) + 0.04f, cushion = floor_ + 0.2f;
        // Outlines for an extrusion are in z and y. The backrest starts 0.04 behind the floor's
        // end and so covers the step up to the shelf.
        const Outline side = {{0.42f, floor_}, {0.42f, cushion}, {0.16f, cushion},
                              {0.06f, top},    {-0.04f, top},    {-0.04f, floor_}};
        const float width = halfWidth_ - 0.12f;
        return Extrusion(side, width)
            .Move({width / 2, 0, tubEnd_})
            .Paint(palette_["upholstery"])
            .Occlude(floor_, top, 0.55f);
    }

    Shape SteeringWheel() const {
        constexpr float kRadius = 0.165f, kGrip = 0.016f;
        // The wheel is modelled lying flat, with y as its axle, and the last turn stands it up to
        // face the driver. The profile repeats its first point to close the grip into a ring.
        Shape wheel =
            Lathe({{kRadius, -kGrip}, {kRadius + kGrip, 0}, {kRadius, kGrip}, {kRadius - kGrip, 0}, {kRadius, -kGrip}},
                  20)
                .Smooth(100)
                .Paint(palette_["charcoal"]);
        // An angle of 0 would point up once the wheel stands, so leaving it out gives spokes to
        // both sides and one down. They end 0.157 from the hub, inside the grip, which begins at
        // 0.149.
        for (const float angle : {90.0f, 180.0f, 270.0f}) {
            wheel.Add(Beam({0, -0.02f, 0}, {0, 0, kRadius - 0.008f}, {0.034f, 0.012f})
                          .Turn(0, angle, 0)
                          .Paint(palette_["steel"]));
        }
        wheel.Add(Lathe({{0.03f, -0.16f}, {0.055f, -0.01f}, {0.045f, 0.012f}, {0.016f, 0.016f}}, 8)
                      .Paint(palette_["plastic"]));
        wheel.Add(Face(AtHeight(Circle({}, 0.016f, 8), 0.016f), Vector3::Up()).Paint(palette_["chrome"]));
        return wheel.Turn(-90, 0, 0);
    }

    // Members are initialised in the order they are declared here, so the eye must stay ahead of
    // the dashboard and the floor's end.
    const CarShell& shell_;
    const Palette& palette_;
    const CarProfile::Cabin& cabin_;
    const float halfWidth_, floor_;
    const Vector3 eye_;
    const float dashTop_;
    const float dashEdge_;  ///< z of the dashboard's face.
    const float tubEnd_;    ///< z where the floor meets the shelf over the rear wheels.
};

}  // namespace

Interior BuildInterior(const CarShell& shell) { return Upholsterer(shell).Build(); }

}  // namespace tools
