#pragma once

#include <array>
#include <unordered_map>

#include "platform/math/vector.h"

namespace tools {

using namespace platform;

/// How much room there is on the ground, found by feeling the physical world from above, wherever it is asked about.
/// Any step in height is in the way: a wall, a cone, a kerb, the edge of a deck. A ramp is not.
class GroundMap {
public:
    /// The furthest that it looks for an obstacle, in metres.
    static constexpr float kReach = 3.5f;

    /// What lies wholly above `ceiling`, such as a bridge, is passed under. Traffic is seen only with `seesTraffic`,
    /// since it moves on.
    explicit GroundMap(float ceiling, bool seesTraffic = false) : ceiling_(ceiling), seesTraffic_(seesTraffic) {}

    /// The metres from a point (x, z) to the nearest obstacle, at most `kReach`.
    float RoomAt(Vector2 point);

private:
    static constexpr int kTileCells = 32;
    using Tile = std::array<float, kTileCells * kTileCells>;
    using Tiles = std::unordered_map<uint64_t, Tile>;

    /// A cell's value; `fill(tile, x, z)` works out the tile that starts at a cell.
    template <class Fill>
    static float Lookup(Tiles& tiles, int x, int z, Fill fill);

    float HeightAt(int x, int z);
    float Probe(Vector2 point) const;
    bool IsEdge(int x, int z);
    void FillRoom(Tile& tile, int left, int bottom);

    float ceiling_;
    bool seesTraffic_;
    Tiles heights_;
    Tiles room_;
};

}  // namespace tools
