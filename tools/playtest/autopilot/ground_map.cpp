/*
 * Measures the room around a point by casting spheres down from the ceiling and looking for steps
 * between neighbouring cells. Room tiles are filled from height tiles, and those from the casts,
 * each when a lookup first needs it. A filled tile is never worked out again, so the map keeps the
 * world as it was at that moment.
 */
#include "tools/playtest/autopilot/ground_map.h"

#include "platform/physics/physics.h"

namespace tools {
namespace {

constexpr float kCell = 0.25f;         // Metres.
constexpr float kProbeRadius = 0.13f;  // Over half a cell, so that no fence slips between two probes.
constexpr float kLeastStep = 0.09f;    // From one cell to the next. Kerbs are higher, and ramps are gentler.
constexpr float kDepth = 60;

}  // namespace

template <class Fill>
float GroundMap::Lookup(Tiles& tiles, int x, int z, Fill fill) {
    // Masking rounds down to a multiple of 32 below zero too: x = -5 gives left = -32, and so
    // column 27.
    const int left = x & -kTileCells, bottom = z & -kTileCells;
    const auto [tile, isNew] =
        tiles.try_emplace(uint64_t{static_cast<uint32_t>(left)} << 32 | static_cast<uint32_t>(bottom));
    if (isNew) fill(tile->second, left, bottom);
    return tile->second[(z - bottom) * kTileCells + x - left];
}

float GroundMap::RoomAt(Vector2 point) {
    return Lookup(room_, RoundToInt(point.x / kCell), RoundToInt(point.y / kCell),
                  [this](Tile& tile, int left, int bottom) { FillRoom(tile, left, bottom); });
}

float GroundMap::HeightAt(int x, int z) {
    return Lookup(heights_, x, z, [this](Tile& tile, int left, int bottom) {
        for (int i = 0; i < std::ssize(tile); ++i) {
            tile[i] = Probe(Vector2(left + i % kTileCells, bottom + i / kTileCells) * kCell);
        }
    });
}

float GroundMap::Probe(Vector2 point) const {
    const LayerMask unseen =
        LayerMask::Named({"Vehicle", "Wheel"}) | (seesTraffic_ ? LayerMask{} : LayerMask::Named({"Traffic"}));
    const LayerMask seen = kDefaultCastMask & ~unseen;
    const Vector3 top{point.x, ceiling_, point.y};
    // A cast would pass over a building that it starts in.
    if (!Physics::OverlapSphere(top, kProbeRadius, seen).empty()) return ceiling_;
    const std::optional<CastHit> hit = Physics::SphereCast({top, Vector3::Down()}, kProbeRadius, kDepth, seen);
    // Where nothing is hit the ground counts as 60 m below the ceiling, so the rim of a hole is a
    // step as well.
    return hit ? hit->point.y : ceiling_ - kDepth;
}

// Only the high side of a step is an edge: a cell at 0.12 beside road at 0 is one, the road cell
// is not.
bool GroundMap::IsEdge(int x, int z) {
    const float lowest = std::min({HeightAt(x - 1, z), HeightAt(x + 1, z), HeightAt(x, z - 1), HeightAt(x, z + 1)});
    return HeightAt(x, z) - lowest > kLeastStep;
}

void GroundMap::FillRoom(Tile& tile, int left, int bottom) {
    constexpr int kReachCells = static_cast<int>(kReach / kCell);
    tile.fill(kReach);
    // The margin of 14 cells (3.5 m / 0.25 m) takes in edges outside the tile that are still
    // within reach of its cells.
    for (int z = -kReachCells; z < kTileCells + kReachCells; ++z) {
        for (int x = -kReachCells; x < kTileCells + kReachCells; ++x) {
            if (!IsEdge(left + x, bottom + z)) continue;
            for (int i = 0; i < std::ssize(tile); ++i) {
                tile[i] = Min(tile[i], Vector2(i % kTileCells - x, i / kTileCells - z).Length() * kCell);
            }
        }
    }
}

}  // namespace tools
