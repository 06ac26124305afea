#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/navigation_mesh.h"
#include "platform/scene/component.h"

namespace platform {

/// Which part of the mesh a query may use.
struct NavigationFilter {
    static constexpr int kAllAreas = -1;

    int areaMask = kAllAreas;  ///< Bit n allows area n.
};

enum class PathStatus {
    Complete,
    Partial,  ///< The goal cannot be reached; the path ends as near to it as it can.
    Invalid,  ///< There is no mesh at the start or at the goal.
};

struct NavigationPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vector3> corners;  ///< The start, each turn, and the end.
};

/// Three indices for each triangle.
struct NavigationTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// Questions to the navigation mesh, with the obstacles where they stand now. With no mesh they find nothing.
class Navigation {
public:
    /// The shortest way between two points that are on the mesh, or within a few metres of it.
    static NavigationPath FindPath(Vector3 from, Vector3 to, NavigationFilter filter = {});
    /// The nearest point of the mesh, if one lies within `radius`.
    static std::optional<Vector3> NearestPoint(Vector3 point, float radius, NavigationFilter filter = {});
    static NavigationTriangulation Triangulate();
};

/// While enabled, makes a mesh the one that `Navigation` uses; of several, the one enabled last. The object's own pose
/// plays no part.
class NavigationSurface : public Component {
public:
    std::shared_ptr<NavigationMesh> mesh;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// While enabled, cuts a box out of the mesh, also as it moves. The box turns with its object, but stays upright.
class NavigationObstacle : public Component {
public:
    Vector3 center;  ///< In the object's space, like the size.
    Vector3 size{1, 1, 1};

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
