/*
 * Turns a car's recipe into a CarProfile, filling in defaults and refusing shapes that the shell
 * could not be built from. The constructor first gathers the recipes, the car's own and perhaps
 * one that it is like, and from then on reads through operator[], which chooses between them.
 * Wheels and cabin have their own readers. Validate comes last, because it compares the line with
 * both of them.
 */
#include "tools/bake/cars/car_profile.h"

#include <algorithm>

#include "tools/bake/scenery/pieces.h"

namespace tools {
namespace {

CarProfile::Finish ReadFinish(const Recipe& finish) {
    // The names must stay in the order of the Finish enumerators, since the index of the choice is
    // cast to one. Without an entry the finish is Painted.
    return CarProfile::Finish(finish ? finish.Choice({"painted", "black", "chrome"}) : 0);
}

CarProfile::End ReadEnd(const Recipe& end) {
    end.Allow({"bow", "round", "lean", "lift", "bumper"});
    // The least radius of 0.04 also keeps the shell's nearest rounding station, at 0.25 * 0.04 =
    // 0.01 m from the end, beyond the 0.005 m within which it would be dropped.
    return {.bow = end["bow"].Number(0.1f),
            .round = Max(end["round"].Number(0.14f), 0.04f),
            .lean = end["lean"].Number(0.05f),
            .lift = end["lift"].Number(0.05f),
            .bumper = end["bumper"].Number()};
}

}  // namespace

CarProfile::CarProfile(Job& job, const Recipe& own, const Palette& palette) : recipes_{own} {
    if (const Recipe like = own["like"]) {
        recipes_.push_back(job.ReadRecipe(like.Text() + ".car.json"));
        // Only one level is allowed, because operator[] looks at no more than the first and the
        // last recipe.
        if (recipes_.back()["like"]) like.Refuse("that car is itself like another");
    }
    own.Allow({"like",  "paint",   "width",   "clearance", "line", "crown", "waist",
               "flare", "arches",  "bumpers", "wheels",    "nose", "tail",  "cabin",
               "bed",   "exhaust", "front",   "back",      "side", "top",   "pieces"});
    const CarProfile& recipe = *this;
    paint = palette.Read(recipe["paint"]);
    width = recipe["width"].Number();
    clearance = recipe["clearance"].Number();
    line = ReadPoints(recipe["line"], 2);
    crown = recipe["crown"].Number(0.06f);
    waist = recipe["waist"].Number(0.01f);
    flare = recipe["flare"].Number(0.02f);
    arches = ReadFinish(recipe["arches"]);
    bumpers = ReadFinish(recipe["bumpers"]);
    nose = ReadEnd(recipe["nose"]);
    tail = ReadEnd(recipe["tail"]);
    if (recipe["bed"]) bed = recipe["bed"].Pair();
    exhaust = recipe["exhaust"].Pair();
    ReadWheels(palette);
    ReadCabin(palette);
    Validate();
}

Recipe CarProfile::operator[](std::string_view key) const {
    // The car's own member wins whole: a car that gives just a colour under "wheels" inherits no
    // radius from the other recipe. If neither has the key, the car's own recipe is the one asked.
    return (recipes_.front()[key] || !recipes_.back()[key] ? recipes_.front() : recipes_.back())[key];
}

void CarProfile::ReadWheels(const Palette& palette) {
    const Recipe recipe = (*this)["wheels"];
    recipe.Allow({"base", "radius", "width", "rim", "spokes", "spokeWidth", "drop", "color"});
    wheels = {.base = recipe["base"].Number(),
              .radius = recipe["radius"].Number(),
              .width = recipe["width"].Number(0.23f),
              .rim = recipe["rim"].Number(0.68f),
              .spokes = recipe["spokes"].Integer(5),
              .spokeWidth = recipe["spokeWidth"].Number(0.4f),
              .drop = recipe["drop"].Number(0.05f),
              .color = palette.Read(recipe["color"], "chrome")};
}

void CarProfile::ReadCabin(const Palette& palette) {
    const Recipe recipe = (*this)["cabin"];
    recipe.Allow({"foot", "roof", "height", "quarter", "taper", "bow", "pillars", "roofColor", "rearWindow"});
    cabin = {.foot = recipe["foot"].Pair(),
             .roof = recipe["roof"].Pair(),
             .height = recipe["height"].Pair(),
             .quarter = recipe["quarter"].Pair({0.25f, 0.2f}),
             .taper = recipe["taper"].Number(0.17f),
             .bow = recipe["bow"].Number(0.16f),
             .hasRearWindow = recipe["rearWindow"].Flag(true)};
    for (const Recipe& pillar : recipe["pillars"].Items()) cabin.pillars.push_back(pillar.Number());
    // Recipes may list the pillars in any order; here they are put front first, which is the
    // largest z.
    std::ranges::sort(cabin.pillars, std::greater());
    if (recipe["roofColor"]) cabin.roofColor = palette.Read(recipe["roofColor"]);
}

void CarProfile::Validate() const {
    constexpr float kRoomRoundWheel = 0.1f, kLeastOverhang = 0.25f;
    const Recipe lineRecipe = (*this)["line"];
    if (!std::ranges::is_sorted(line, {}, &Vector2::x)) lineRecipe.Refuse("must run from the tail to the nose");
    const float axle = wheels.base / 2;
    // With a base of 2.6 and a radius of 0.32, each end must be at least 1.3 + 0.32 + 0.25 = 1.87
    // m from the middle. As the arch is only 0.045 m wider than the wheel, 0.205 m or more is left
    // behind it, and CarShell::Overhang never divides by zero.
    if (Min(-line.front().x, line.back().x) < axle + wheels.radius + kLeastOverhang) {
        lineRecipe.Refuse("ends too near a wheel");
    }
    // The arch's top is at twice the radius plus 0.045, so this leaves at least 0.055 m of body
    // above it.
    if (Min(HeightAt(line, axle), HeightAt(line, -axle)) < 2 * wheels.radius + kRoomRoundWheel) {
        lineRecipe.Refuse("passes too low over a wheel");
    }
    // Equal neighbours pass, so a pillar may stand upright or a cabin reach the very end of the
    // line.
    const std::array order = {line.front().x, cabin.foot.x, cabin.roof.x, cabin.roof.y, cabin.foot.y, line.back().x};
    if (!std::ranges::is_sorted(order))
        (*this)["cabin"].Refuse("its roof must lie within its foot, and that within the line");
}

}  // namespace tools
