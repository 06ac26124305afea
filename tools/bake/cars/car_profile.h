#pragma once

#include "tools/bake/mesh/outline.h"
#include "tools/bake/mesh/palette.h"

namespace tools {

/// What a car looks like. Metres, from a point on the ground midway between the axles; z is forward.
struct CarProfile {
    enum class Finish { Painted, Black, Chrome };

    struct Wheels {
        float base = 0;  ///< From axle to axle.
        float radius = 0;
        float width = 0;
        float rim = 0;  ///< The rim's share of the radius.
        int spokes = 0;
        float spokeWidth = 0;  ///< The spokes' share of the way round.
        float drop = 0;        ///< How far a wheel at rest hangs below the top of its travel.
        Color color;
    };

    /// How the nose or the tail is shaped.
    struct End {
        float bow = 0;     ///< How far the corners lie behind the middle.
        float round = 0;   ///< The radius of the corners, seen from above.
        float lean = 0;    ///< How far the upper edge lies behind the bumper.
        float lift = 0;    ///< How far the floor rises.
        float bumper = 0;  ///< Its height above the ground.
    };

    /// Everything above the body's line. Pairs run from rear to front.
    struct Cabin {
        Vector2 foot;                ///< z where the corner pillars stand on the body.
        Vector2 roof;                ///< z where they meet the roof.
        Vector2 height;              ///< Of the roof's edge there.
        Vector2 quarter;             ///< The length of the rear pillar, at its foot and at the roof.
        float taper = 0;             ///< How far each side leans in.
        float bow = 0;               ///< How far the middle of the windscreen lies ahead of its corners.
        std::vector<float> pillars;  ///< z of those between the side windows, front first.
        std::optional<Color> roofColor;
        bool hasRearWindow = true;
    };

    /// Reads a car's recipe, and the one that it is `like`.
    CarProfile(Job& job, const Recipe& own, const Palette& palette);

    Color paint;
    float width = 0;
    float clearance = 0;
    std::vector<Vector2> line;  ///< (z, y) of the body's upper edge, from the tail to the nose.
    float crown = 0;            ///< How far bonnet and boot rise towards the middle.
    float waist = 0;            ///< How far the sides draw in between the axles.
    float flare = 0;            ///< How far the wheel arches stand out.
    Finish arches{}, bumpers{};
    Wheels wheels;
    End nose, tail;
    Cabin cabin;
    std::optional<Vector2> bed;  ///< z of an open load bed.
    Vector2 exhaust;             ///< (x, y) of the pipe; an x above 0 makes a pair.

    /// A member of the recipe that is used as it is written.
    Recipe operator[](std::string_view key) const;

private:
    void ReadWheels(const Palette& palette);
    void ReadCabin(const Palette& palette);
    void Validate() const;

    std::vector<Recipe> recipes_;  ///< The car's own first.
};

}  // namespace tools
