#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/navigation.h"
#include "platform/navigation/tile_format_internal.h"

namespace platform {

/// An upright box in the world.
struct ObstacleBox {
    Vector3 center;
    Vector3 extents;
    float yaw = 0;  ///< Degrees.
};

/// A navigation mesh in use: its polygons, with boxes cut out of them, and the queries on them.
class CarvedMesh {
public:
    /// A damaged file is a fault.
    explicit CarvedMesh(std::shared_ptr<const NavigationMesh> source);
    CarvedMesh(const CarvedMesh&) = delete;

    const NavigationMesh& Source() const { return *source_; }

    /// Makes these the boxes that are cut out, by ids of the caller's. Only the tiles where one has come, gone or moved
    /// by more than a cell are made again.
    void SetObstacles(const std::map<int, ObstacleBox>& boxes);

    NavigationPath FindPath(Vector3 from, Vector3 to, NavigationFilter filter) const;
    std::optional<Vector3> NearestPoint(Vector3 point, float radius, NavigationFilter filter) const;
    NavigationTriangulation Triangulate() const;

private:
    /// Gives each polygon the flag of its area, which is what filters test.
    struct AreaFlags : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override;
    };

    struct Cut {
        ObstacleBox box;
        std::vector<dtObstacleRef> pieces;
    };

    void LoadTiles();
    void Fill(Cut& cut);
    void Carve(Cut& cut);
    void CarvePiece(Cut& cut, Vector3 center, Vector3 extents);
    void CountChange();
    void RebuildChangedTiles();

    std::shared_ptr<const NavigationMesh> source_;
    dtTileCacheAlloc allocator_;
    RunLengthCompressor compressor_;
    AreaFlags areaFlags_;
    dtTileCache tiles_;
    dtNavMesh polygons_;
    dtNavMeshQuery query_;
    std::map<int, Cut> cuts_;
    int pendingChanges_ = 0;
};

}  // namespace platform
