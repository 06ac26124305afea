/*
 * Builds the navigation file from triangles, and loads such files as resources. MeshBuilder sorts
 * the triangles into square tiles, turns each tile into a grid of solid cells with Recast, keeps
 * what an agent can stand on, and splits it into layers of floor. The compressed layers follow a
 * header that counts them; the polygons themselves are made when CarvedMesh loads the file.
 */
#include "platform/navigation/navigation_mesh.h"

#include <Recast.h>

#include "platform/engine.h"
#include "platform/navigation/tile_format_internal.h"

namespace platform {
namespace {

constexpr int kTileCells = 48;
constexpr int kBorderSlack = 3;        // Cells beyond the agent's radius that Recast needs to make tiles meet.
constexpr float kMaxEdgeError = 1.3f;  // Cells by which a polygon's edge may stray from the grid's.

template <class T>
using RecastPointer = std::unique_ptr<T, void (*)(T*)>;

// Writes the value's bytes as they lie in memory, so T must be trivially copyable and the reader
// must use the same layout.
template <class T>
void Append(std::string& file, const T& value) {
    file.append(reinterpret_cast<const char*>(&value), sizeof value);
}

Bounds BoundsOf(const NavigationTriangle& triangle) {
    return Bounds::FromMinMax(Min(triangle.a, Min(triangle.b, triangle.c)),
                              Max(triangle.a, Max(triangle.b, triangle.c)));
}

// Good for one Build, since the layers and their count pile up in members. The triangles are not
// owned and must outlive the builder.
class MeshBuilder {
public:
    // Height and radius round up and climb rounds down, so the agent is never taken as smaller or
    // more able than it is: with cells of 0.2, a radius of 0.5 is 3 cells and a climb of 0.5 is 2.
    // The border uses radiusCells_, which must be declared before it. The bounds start from the
    // first triangle, so there must be one.
    MeshBuilder(std::span<const NavigationTriangle> triangles, const NavigationBuildSettings& settings)
        : triangles_(triangles),
          settings_(settings),
          tileSize_(kTileCells * settings.cellSize),
          heightCells_(CeilToInt(settings.agentHeight / settings.cellHeight)),
          climbCells_(FloorToInt(settings.maxClimb / settings.cellHeight)),
          radiusCells_(CeilToInt(settings.agentRadius / settings.cellSize)),
          borderCells_(radiusCells_ + kBorderSlack),
          bounds_(BoundsOf(At(triangles, 0))) {
        for (const NavigationTriangle& triangle : triangles) bounds_.Encapsulate(BoundsOf(triangle));
    }

    std::string Build() {
        // The header needs the layer count, so the tiles come first. The map's order makes the
        // order of layers in the file repeatable.
        for (const auto& [tile, triangles] : SortIntoTiles()) BuildTile(tile.first, tile.second, triangles);
        if (layerCount_ == 0) Fail("the navigation mesh has nothing to stand on");

        const Vector3 origin = bounds_.Min();
        std::string file;
        // maxTiles counts layers, not squares of the grid, and tells LoadTiles how many records to
        // read. The obstacle limit is left for LoadTiles to set.
        Append(file, NavigationFileHeader{.params = {.orig = {origin.x, origin.y, origin.z},
                                                     .cs = settings_.cellSize,
                                                     .ch = settings_.cellHeight,
                                                     .width = kTileCells,
                                                     .height = kTileCells,
                                                     .walkableHeight = settings_.agentHeight,
                                                     .walkableRadius = settings_.agentRadius,
                                                     .walkableClimb = settings_.maxClimb,
                                                     .maxSimplificationError = kMaxEdgeError,
                                                     .maxTiles = layerCount_}});
        return file + layers_;
    }

private:
    using Triangles = std::vector<const NavigationTriangle*>;

    static void Require(bool succeeded) {
        if (!succeeded) Fail("a tile of the navigation mesh could not be built");
    }

    std::map<std::pair<int, int>, Triangles> SortIntoTiles() const {
        std::map<std::pair<int, int>, Triangles> tiles;
        for (const NavigationTriangle& triangle : triangles_) {
            Bounds reach = BoundsOf(triangle);
            // Tiles are rasterized with a border, so each also needs triangles that lie just
            // outside it. One triangle can land in several tiles.
            reach.Expand(2 * borderCells_ * settings_.cellSize);
            const Vector3 first = (reach.Min() - bounds_.Min()) / tileSize_;
            const Vector3 last = (reach.Max() - bounds_.Min()) / tileSize_;
            // The grid starts at the bounds' minimum, so the widened reach is clamped at 0: with
            // tiles of 12 metres, a reach from -1.5 to 13.5 gives tiles 0 and 1.
            for (int x = Max(FloorToInt(first.x), 0); x <= FloorToInt(last.x); ++x) {
                for (int z = Max(FloorToInt(first.z), 0); z <= FloorToInt(last.z); ++z)
                    tiles[{x, z}].push_back(&triangle);
            }
        }
        return tiles;
    }

    unsigned char DetourAreaOf(const NavigationTriangle& triangle) const {
        if (triangle.area < NavigationTriangle::kBlocked || triangle.area >= NavigationTriangle::kAreaCount) {
            Fail("there is no navigation area {}", triangle.area);
        }
        const Vector3 normal = Cross(triangle.b - triangle.a, triangle.c - triangle.a);
        // Compares the slope without normalizing. A triangle wound to face down has a negative y
        // and fails, and one without area fails too, as 0 is not above 0.
        const bool isLevel = normal.y > normal.Length() * std::cos(settings_.maxSlope * kDegToRad);
        // Blocked and steep triangles are still rasterized, so they stand in the way without being
        // walkable.
        return isLevel && triangle.area != NavigationTriangle::kBlocked ? triangle.area + kFirstDetourArea
                                                                        : RC_NULL_AREA;
    }

    void Rasterize(int x, int z, const Triangles& triangles, rcHeightfield& solid) {
        // With a radius of 3 cells the border is 6, and the grid is 48 + 2 * 6 = 60 cells wide.
        const int cells = kTileCells + 2 * borderCells_;
        const float border = borderCells_ * settings_.cellSize;
        const Vector3 min = bounds_.Min() + Vector3(x * tileSize_ - border, 0, z * tileSize_ - border);
        // The extra unit gives even perfectly flat input a grid with some height.
        const Vector3 max = min + Vector3(tileSize_ + 2 * border, bounds_.Size().y + 1, tileSize_ + 2 * border);
        Require(rcCreateHeightfield(&context_, solid, cells, cells, &min.x, &max.x, settings_.cellSize,
                                    settings_.cellHeight));
        for (const NavigationTriangle* each : triangles) {
            Require(rcRasterizeTriangle(&context_, &each->a.x, &each->b.x, &each->c.x, DetourAreaOf(*each), solid,
                                        climbCells_));
        }
        // This filter can make spans walkable again, while the two after it only take them away,
        // so it has to run first.
        rcFilterLowHangingWalkableObstacles(&context_, climbCells_, solid);
        rcFilterLedgeSpans(&context_, heightCells_, climbCells_, solid);
        rcFilterWalkableLowHeightSpans(&context_, heightCells_, solid);
    }

    void BuildTile(int x, int z, const Triangles& triangles) {
        const RecastPointer<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        const RecastPointer<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const RecastPointer<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        Rasterize(x, z, triangles, *solid);
        Require(rcBuildCompactHeightfield(&context_, heightCells_, climbCells_, *solid, *open));
        // Shrinks the floor by the agent's radius, so that a path for its center keeps its body
        // clear of walls. Carve grows obstacles by the radius to match.
        Require(rcErodeWalkableArea(&context_, radiusCells_, *open));
        Require(rcBuildHeightfieldLayers(&context_, *open, borderCells_, heightCells_, *layers));
        // Floors above one another become separate layers of the same tile; a tile with nowhere to
        // stand adds none.
        for (int i = 0; i < layers->nlayers; ++i) AppendLayer(x, z, i, layers->layers[i]);
    }

    void AppendLayer(int x, int z, int index, const rcHeightfieldLayer& layer) {
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof header);  // Its padding is written to the file too.
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        // The tile cache's second grid axis is the world's z.
        std::tie(header.tx, header.ty, header.tlayer) = std::tie(x, z, index);
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        std::tie(header.width, header.height) = std::tie(layer.width, layer.height);
        std::tie(header.minx, header.maxx) = std::tie(layer.minx, layer.maxx);
        std::tie(header.miny, header.maxy) = std::tie(layer.miny, layer.maxy);
        std::tie(header.hmin, header.hmax) = std::tie(layer.hmin, layer.hmax);

        // Must be the compressor that CarvedMesh gives its tile cache, or the layers could not be
        // unpacked.
        RunLengthCompressor compressor;
        unsigned char* bytes = nullptr;
        int32_t size = 0;
        // Allocates the bytes, header included, and leaves them to be released with dtFree.
        Require(dtStatusSucceed(
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &bytes, &size)));
        // The size goes first, as four bytes, because LoadTiles needs it to find the end of the
        // record.
        Append(layers_, size);
        layers_.append(reinterpret_cast<const char*>(bytes), size);
        dtFree(bytes);
        ++layerCount_;
    }

    std::span<const NavigationTriangle> triangles_;
    NavigationBuildSettings settings_;
    float tileSize_;
    int heightCells_, climbCells_, radiusCells_, borderCells_;
    Bounds bounds_;

    // False turns off Recast's logging and timers.
    rcContext context_{false};
    std::string layers_;
    int layerCount_ = 0;
};

// A missing file gives null. The contents are not checked here but when a CarvedMesh is made from
// them.
std::shared_ptr<NavigationMesh> LoadMesh(const std::string& path) {
    std::optional<std::string> file = Resources::LoadText(path, ".nav");
    if (!file) return nullptr;
    auto mesh = std::make_shared<NavigationMesh>();
    mesh->file = std::move(*file);
    return mesh;
}

}  // namespace

// The string holds binary data, zero bytes included, so its length matters and it must not be
// handled as a C string.
std::string BuildNavigationMesh(std::span<const NavigationTriangle> triangles,
                                const NavigationBuildSettings& settings) {
    return MeshBuilder(triangles, settings).Build();
}

REGISTER(NavigationMesh) { type.Loader(&LoadMesh); }

}  // namespace platform
