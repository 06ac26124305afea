/*
 * Tracks the enabled surfaces and obstacles and answers the public queries from one CarvedMesh.
 * Enabling and disabling mostly just edit the lists; each query goes through CurrentMesh, which
 * picks the surface, loads its mesh if it changed, and brings the cuts up to date first.
 */
#include "platform/navigation/navigation.h"

#include "platform/engine.h"
#include "platform/navigation/carved_mesh_internal.h"

namespace platform {
namespace {

struct NavigationWorld {
    std::vector<Ref<NavigationSurface>> surfaces;
    std::vector<Ref<NavigationObstacle>> obstacles;
    // Empty until a query needs it, and again once no surface is enabled.
    std::unique_ptr<CarvedMesh> carved;
};

RunLocal<NavigationWorld> world;

std::map<int, ObstacleBox> ObstacleBoxes() {
    std::map<int, ObstacleBox> boxes;
    for (const Ref<NavigationObstacle>& obstacle : world->obstacles) {
        const Object& object = obstacle->Owner();
        // Only the heading is kept, so pitch and roll do not tilt the box: a forward of (1, 0, 0)
        // gives 90 degrees.
        const Vector3 forward = object.Forward();
        const ObstacleBox box{object.TransformPoint(obstacle->center), Abs(obstacle->size * object.WorldScale()) / 2,
                              std::atan2(forward.x, forward.z) * kRadToDeg};
        // An obstacle left out here loses its cut, as if it were disabled.
        if (IsFinite(box.center) && IsFinite(box.extents)) boxes[obstacle->InstanceId()] = box;
    }
    return boxes;
}

/// The mesh as it is now; null when there is none. All the work happens here, so a level in which nobody asks the way
/// pays nothing, and moving obstacles cost only when somebody does.
const CarvedMesh* CurrentMesh() {
    // If the last surface has no mesh, there is none, even when an earlier one has.
    const std::shared_ptr<NavigationMesh> mesh = world->surfaces.empty() ? nullptr : world->surfaces.back()->mesh;
    if (!mesh) return nullptr;
    // A new CarvedMesh starts without cuts, so SetObstacles then carves every box afresh.
    if (!world->carved || &world->carved->Source() != mesh.get()) world->carved = std::make_unique<CarvedMesh>(mesh);
    world->carved->SetObstacles(ObstacleBoxes());
    return world->carved.get();
}

}  // namespace

NavigationPath Navigation::FindPath(Vector3 from, Vector3 to, NavigationFilter filter) {
    const CarvedMesh* mesh = CurrentMesh();
    return mesh ? mesh->FindPath(from, to, filter) : NavigationPath();
}

std::optional<Vector3> Navigation::NearestPoint(Vector3 point, float radius, NavigationFilter filter) {
    const CarvedMesh* mesh = CurrentMesh();
    return mesh ? mesh->NearestPoint(point, radius, filter) : std::nullopt;
}

NavigationTriangulation Navigation::Triangulate() {
    const CarvedMesh* mesh = CurrentMesh();
    return mesh ? mesh->Triangulate() : NavigationTriangulation();
}

void NavigationSurface::OnEnable() { world->surfaces.push_back(this); }

void NavigationSurface::OnDisable() {
    // If this was the last in the list, the one before it takes over at the next query.
    std::erase(world->surfaces, this);
    if (world->surfaces.empty()) world->carved.reset();
}

void NavigationObstacle::OnEnable() { world->obstacles.push_back(this); }

// The hole is filled at the next query, when the obstacle's id is missing from the boxes.
void NavigationObstacle::OnDisable() { std::erase(world->obstacles, this); }

REGISTER(NavigationSurface, Component) {
    type.CreatedFirst();
    FIELDS(mesh);
}

REGISTER(NavigationObstacle, Component) {
    type.CreatedFirst();
    FIELDS(center, size);
}

}  // namespace platform
