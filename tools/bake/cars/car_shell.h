#pragma once

#include "tools/bake/cars/car_profile.h"
#include "tools/bake/mesh/solids.h"

namespace tools {

/// How much of a car is modelled.
enum class CarDetail {
    Full,    ///< To be driven: clear glass, a cabin, and enough vertices to dent.
    Simple,  ///< For traffic and parked cars.
};

/// The right half of a car, or of some of it, sorted by how it is finished.
struct CarHalf {
    Shape painted;  ///< White, but for its shading: the material gives the colour.
    Shape trim;
    Shape glass;

    CarHalf& Add(const CarHalf& other);
};

/// The body below the windows: a smooth surface that the profile gives, with the wheel arches cut out. Everything else
/// on a car finds its place by asking the shell.
class CarShell {
public:
    CarShell(const CarProfile& profile, const Palette& palette, CarDetail detail);

    const CarProfile& profile;
    const Palette& palette;
    const CarDetail detail;

    float Tail() const { return profile.line.front().x; }
    float Nose() const { return profile.line.back().x; }
    float Axle() const { return profile.wheels.base / 2; }
    float ArchRadius() const;
    /// From the middle to the outer face of a tyre.
    float HalfTrack() const { return profile.width / 2 + profile.flare - 0.005f; }
    /// The height of the body's upper edge.
    float EdgeHeight(float z) const;
    /// A point of bonnet, boot or belt, at a share of the way from the middle (0) to the edge (1).
    Vector3 OnTop(float across, float z) const;
    Vector3 OnSide(float y, float z) const;

    /// The panels that details are laid on.
    CarHalf Skin() const;
    /// Wheel arches and wells, floor and load bed.
    CarHalf Fittings() const;
    /// Nothing where they are painted, and so one with the skin.
    Shape Bumpers() const;

private:
    /// 0 between the wheels, rising to 1 at the nose and at the tail.
    float Overhang(float z) const;
    const CarProfile::End& EndAt(float z) const { return z > 0 ? profile.nose : profile.tail; }
    /// How far a quarter circle at the nearer end has curved away at `z`.
    float RoundedOff(float z, float radius) const;
    float FloorHeight(float z) const;
    /// The floor, or the arch above it.
    float LowerEdgeHeight(float z) const;
    float HalfWidth(float y, float z) const;
    /// Bows and leans the ends of the straight-cut body.
    Vector3 Sculpt(Vector3 point) const;
    Vector3 OnEnd(float across, float y, float z) const;

    std::vector<float> ChooseStations() const;
    std::vector<float> RowHeights(float z) const;
    std::vector<float> Columns() const;
    std::vector<float> ArchAngles() const;
    bool IsOpenAbove(float z) const;

    void AddSide(CarHalf& half) const;
    void AddTop(CarHalf& half) const;
    void AddEnd(CarHalf& half, float z) const;
    void AddPanel(CarHalf& half, int row, const std::vector<Corner>& corners) const;
    void AddArch(CarHalf& half, float axle) const;
    void AddFloor(CarHalf& half) const;
    Shape Bumper(float z) const;
    void AddBed(CarHalf& half, Vector2 span) const;

    std::vector<float> stations_;  ///< z of the cross-sections, from the tail.
};

}  // namespace tools
