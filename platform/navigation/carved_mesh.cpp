/*
 * Unpacks a built mesh into a Detour tile cache and a Detour mesh, cuts boxes out of it and
 * answers path, nearest point and triangle queries. SetObstacles compares the wanted boxes with
 * the cuts already made and queues removals and additions in the tile cache, which rebuilds the
 * tiles they touch. CountChange drains that queue before it can overflow, and SetObstacles drains
 * the rest before it returns, so queries read a mesh with no change pending.
 */
#include <bit>
#include <cstring>

#include <DetourNavMeshBuilder.h>

#include "platform/core/fault.h"
#include "platform/math/math.h"
#include "platform/navigation/carved_mesh_internal.h"

namespace platform {
namespace {

// A 32-bit polygon reference keeps its other 10 bits for Detour's salt, the fewest that dtNavMesh
// accepts.
constexpr int kPolygonIdBits = 22;  // Shared by the tile's number and the polygon's number in it.
constexpr int kMaxObstaclePieces = 2048;
constexpr int kMaxSearchNodes = 16384;
constexpr int kMaxPathPolygons = 2048;
constexpr Vector3 kPathEndReach{3, 4, 3};

// The tile cache silently drops what overflows its queue of 64 tiles, and an obstacle's tiles beyond the eighth.
constexpr int kChangesPerRebuild = 64 / DT_MAX_TOUCHED_TILES;
// A turned piece is then bounded by 1.41 * 0.7 = 0.987 tiles, so it overlaps at most 2 x 2 tile
// columns, which leaves room for two layers in each.
constexpr float kMaxPieceInTiles = 0.7f;
constexpr float kTurnedBoxReach = 1.41f;  // How the tile cache bounds a turned box, in half sides.

// The mask is cut to 16 bits, so kAllAreas becomes 0xffff. Area costs keep Detour's defaults.
dtQueryFilter ToDetour(NavigationFilter filter) {
    dtQueryFilter result;
    result.setIncludeFlags(static_cast<unsigned short>(filter.areaMask));
    return result;
}

/// The most that a point of the box has moved, roughly.
float Movement(const ObstacleBox& from, const ObstacleBox& to) {
    // Arc length at the box's horizontal corner: half sides of 3 and 4 turned by 90 degrees give
    // 1.57 * 5 = 7.85.
    const float swing = std::abs(DeltaAngle(from.yaw, to.yaw)) * kDegToRad * to.extents.XZ().Length();
    return Distance(from.center, to.center) + Distance(from.extents, to.extents) + swing;
}

}  // namespace

void CarvedMesh::AreaFlags::process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) {
    // Takes off the offset that DetourAreaOf added when the mesh was built: area 3 gets flag 8,
    // which is bit 3 of a filter's mask. It runs for rebuilt tiles too, so flags survive carving.
    for (int i = 0; i < params->polyCount; ++i) flags[i] = 1 << (areas[i] - kFirstDetourArea);
}

// Holding the source keeps its address from being reused, and CurrentMesh tells meshes apart by
// that address.
CarvedMesh::CarvedMesh(std::shared_ptr<const NavigationMesh> source) : source_(std::move(source)) { LoadTiles(); }

void CarvedMesh::LoadTiles() {
    const auto require = [&](bool holds) {
        if (!holds) Fail("the navigation mesh {} is damaged", source_->name);
    };
    std::string_view rest = source_->file;
    const auto take = [&](size_t size) {
        require(size <= rest.size());
        // The shorter view is computed first, then swapped in; the old view still points at the
        // bytes just taken.
        return std::exchange(rest, rest.substr(size)).data();
    };

    NavigationFileHeader header;
    std::memcpy(&header, take(sizeof header), sizeof header);
    dtTileCacheParams& params = header.params;
    // Rounds the tile count up to a power of two: 100 tiles take 7 bits, which leaves 15 bits, or
    // 32768 polygons, for each tile. A count of 0 wraps to 32 bits and fails the next check.
    const int tileBits = std::bit_width(static_cast<unsigned>(params.maxTiles - 1));
    require(header.magic == NavigationFileHeader::kMagic && tileBits < kPolygonIdBits);
    params.maxObstacles = kMaxObstaclePieces;
    const dtNavMeshParams grid{.orig = {params.orig[0], params.orig[1], params.orig[2]},
                               .tileWidth = params.width * params.cs,
                               .tileHeight = params.height * params.cs,
                               .maxTiles = 1 << tileBits,
                               .maxPolys = 1 << (kPolygonIdBits - tileBits)};
    // The tile cache and the query keep pointers to these members, so the members must not move
    // while in use.
    require(dtStatusSucceed(tiles_.init(&params, &allocator_, &compressor_, &areaFlags_)));
    require(dtStatusSucceed(polygons_.init(&grid)) && dtStatusSucceed(query_.init(&polygons_, kMaxSearchNodes)));

    for (int i = 0; i < params.maxTiles; ++i) {
        int32_t size = 0;
        std::memcpy(&size, take(sizeof size), sizeof size);
        // Also turns away negative sizes, before take() would read them as huge unsigned ones.
        require(size >= static_cast<int32_t>(sizeof(dtTileCacheLayerHeader)));
        const char* bytes = take(size);
        // The tile cache releases its tiles with dtFree, so the bytes must come from dtAlloc. The
        // pointer owns them until addTile succeeds; releasing it earlier would leak on failure,
        // and keeping it would free them twice.
        std::unique_ptr<void, void (*)(void*)> copy(std::memcpy(dtAlloc(size, DT_ALLOC_PERM), bytes, size), dtFree);
        dtCompressedTileRef tile = 0;
        require(dtStatusSucceed(
            tiles_.addTile(static_cast<unsigned char*>(copy.get()), size, DT_COMPRESSEDTILE_FREE_DATA, &tile)));
        copy.release();
        require(dtStatusSucceed(tiles_.buildNavMeshTile(tile, &polygons_)));
    }
}

void CarvedMesh::SetObstacles(const std::map<int, ObstacleBox>& boxes) {
    for (auto cut = cuts_.begin(); cut != cuts_.end();) {
        const auto box = boxes.find(cut->first);
        // Compares with the box as it was cut, not as it was last seen, so slow drift adds up:
        // with cells of 0.25, steps of 0.1 lead to a new cut at the third.
        const bool stays = box != boxes.end() && Movement(cut->second.box, box->second) <= tiles_.getParams()->cs;
        if (!stays) Fill(cut->second);
        cut = stays ? std::next(cut) : cuts_.erase(cut);
    }
    for (const auto& [id, box] : boxes) {
        // A box that moved too far was erased above, so it counts as new here. One that stayed
        // keeps its old box and pieces.
        if (const auto [cut, isNew] = cuts_.try_emplace(id, Cut{box}); isNew) Carve(cut->second);
    }
    RebuildChangedTiles();
}

// Only queues the removals. The piece list is left as it was, so the caller must erase the cut
// afterwards.
void CarvedMesh::Fill(Cut& cut) {
    for (dtObstacleRef piece : cut.pieces) {
        tiles_.removeObstacle(piece);
        CountChange();
    }
}

void CarvedMesh::Carve(Cut& cut) {
    // Grown by the agent's radius, and downwards so that a body on wheels reaches the ground.
    const dtTileCacheParams& params = *tiles_.getParams();
    // Together with the lowered center this keeps the top and drops the bottom by a full agent
    // height: a box from 0 to 2 with an agent of height 2 becomes -2 to 2.
    const Vector3 extents =
        cut.box.extents + Vector3(params.walkableRadius, params.walkableHeight / 2, params.walkableRadius);
    const Vector3 center = cut.box.center + Vector3::Down() * (params.walkableHeight / 2);

    const float maxSide = kMaxPieceInTiles * params.width * params.cs;
    // With tiles of 12 metres maxSide is 8.4, so a grown side of 20 is split into 3 columns.
    const int columns = CeilToInt(2 * extents.x / maxSide);
    const int rows = CeilToInt(2 * extents.z / maxSide);
    const Vector3 piece = extents / Vector3(columns, 1, rows);
    const Quaternion turn = Quaternion::Euler(0, cut.box.yaw, 0);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // The factors step by 2 half sides around zero: 3 columns give -2, 0 and 2. The offset
            // is turned with the box, so the pieces stay edge to edge.
            CarvePiece(cut, center + turn * (piece * Vector3(2 * column + 1 - columns, 0, 2 * row + 1 - rows)), piece);
        }
    }
}

void CarvedMesh::CarvePiece(Cut& cut, Vector3 center, Vector3 extents) {
    // The tile cache frees the slot of an obstacle only while it rebuilds a tile, so one off the mesh would leak.
    const float reach = kTurnedBoxReach * Max(extents.x, extents.z);
    const Vector3 min = center - Vector3(reach, extents.y, reach);
    const Vector3 max = center + Vector3(reach, extents.y, reach);
    dtCompressedTileRef tile = 0;
    int touched = 0;
    // One result is enough, since only whether there is a tile matters here.
    tiles_.queryTiles(&min.x, &max.x, &tile, &touched, 1);
    // The cut stays listed without pieces, so it is not tried again until the box moves.
    if (touched == 0) return;

    dtObstacleRef piece = 0;
    if (dtStatusFailed(tiles_.addBoxObstacle(&center.x, &extents.x, cut.box.yaw * kDegToRad, &piece))) {
        Fail("there are too many navigation obstacles");
    }
    cut.pieces.push_back(piece);
    CountChange();
}

void CarvedMesh::CountChange() {
    // The eighth change may fill the queue, 8 * 8 = 64 tiles, so it is drained at once.
    if (++pendingChanges_ == kChangesPerRebuild) RebuildChangedTiles();
}

void CarvedMesh::RebuildChangedTiles() {
    // One update rebuilds at most one tile, hence the loop. With nothing pending it is skipped.
    for (bool upToDate = pendingChanges_ == 0; !upToDate;) tiles_.update(0, &polygons_, &upToDate);
    pendingChanges_ = 0;
}

NavigationPath CarvedMesh::FindPath(Vector3 from, Vector3 to, NavigationFilter filter) const {
    if (!IsFinite(from) || !IsFinite(to)) return {};
    const dtQueryFilter allowed = ToDetour(filter);
    dtPolyRef first = 0, last = 0;
    Vector3 start, goal;
    // Snaps both ends onto the mesh. Detour reads and writes three floats from each address, so
    // Vector3 must keep x, y and z adjacent.
    query_.findNearestPoly(&from.x, &kPathEndReach.x, &allowed, &first, &start.x);
    query_.findNearestPoly(&to.x, &kPathEndReach.x, &allowed, &last, &goal.x);
    if (first == 0 || last == 0) return {};

    std::array<dtPolyRef, kMaxPathPolygons> corridor;
    int polygonCount = 0;
    // When the goal is cut off, or the corridor is longer than the array, the corridor ends early
    // and its last polygon differs from the goal's.
    query_.findPath(first, last, &start.x, &goal.x, &allowed, corridor.data(), &polygonCount, kMaxPathPolygons);
    if (polygonCount == 0) return {};
    const dtPolyRef reached = corridor[polygonCount - 1];
    Vector3 end = goal;
    if (reached != last) query_.closestPointOnPoly(reached, &goal.x, &end.x, nullptr);

    // The start, at most one turn at each of the polygonCount - 1 shared edges, and the end.
    std::vector<Vector3> corners(polygonCount + 1);
    int cornerCount = 0;
    query_.findStraightPath(&start.x, &end.x, corridor.data(), polygonCount, &corners[0].x, nullptr, nullptr,
                            &cornerCount, Count(corners));
    corners.resize(cornerCount);
    return {reached == last ? PathStatus::Complete : PathStatus::Partial, std::move(corners)};
}

std::optional<Vector3> CarvedMesh::NearestPoint(Vector3 point, float radius, NavigationFilter filter) const {
    if (!IsFinite(point)) return std::nullopt;
    const dtQueryFilter allowed = ToDetour(filter);
    const Vector3 reach = Vector3::One() * radius;
    dtPolyRef polygon = 0;
    Vector3 nearest;
    query_.findNearestPoly(&point.x, &reach.x, &allowed, &polygon, &nearest.x);
    // Detour searches a box, whose corners lie beyond the radius: with radius 1, a point 0.9 away
    // along both x and z is 1.27 away and is refused.
    if (polygon == 0 || Distance(point, nearest) > radius) return std::nullopt;
    return nearest;
}

NavigationTriangulation CarvedMesh::Triangulate() const {
    NavigationTriangulation result;
    for (int i = 0; i < polygons_.getMaxTiles(); ++i) {
        const dtMeshTile& tile = *polygons_.getTile(i);
        // Slots without a tile have no header.
        if (!tile.header) continue;
        const int base = Count(result.vertices);
        for (int v = 0; v < tile.header->vertCount; ++v) {
            result.vertices.emplace_back(tile.verts[3 * v], tile.verts[3 * v + 1], tile.verts[3 * v + 2]);
        }
        for (const dtPoly& polygon : std::span(tile.polys, tile.header->polyCount)) {
            // Polygons are convex, so a fan from corner 0 covers them: a quad gives 0 1 2 and 0 2
            // 3. Adding base turns tile indices into indices of the whole list.
            for (int corner = 2; corner < polygon.vertCount; ++corner) {
                for (int v : {0, corner - 1, corner}) result.indices.push_back(base + polygon.verts[v]);
            }
        }
    }
    return result;
}

}  // namespace platform
