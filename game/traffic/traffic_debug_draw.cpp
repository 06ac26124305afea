// The road graph's debug drawing: lines, arrows, quads and cubes in the world, in one see-through material.

#include "game/traffic/road_graph.h"
#include "platform/render/graphics.h"

namespace game {
namespace {

/// Made once a run, on the first drawing. Nothing stores it: it lives only as long as the run.
RunLocal<std::shared_ptr<Material>> _lineMaterial;

void Lines(std::initializer_list<Vector3> points, Color color) {
    Graphics::Instance().DrawLines(TrafficUtils::CreateLineMaterial(), std::span(points.begin(), points.size()), color);
}

}  // namespace

const Material& TrafficUtils::CreateLineMaterial() {
    std::shared_ptr<Material>& material = *_lineMaterial;
    if (!material) {
        material = std::make_shared<Material>("Hidden/Internal-Colored");
        material->SetFloat("_SrcBlend", 5);   // Source alpha.
        material->SetFloat("_DstBlend", 10);  // One minus source alpha.
        material->SetFloat("_Cull", 0);       // Both faces.
        material->SetFloat("_ZWrite", 0);     // Hidden lines stay hidden, and hide nothing themselves.
    }
    return *material;
}

void TrafficUtils::DrawGLLine(Vector3 a, Vector3 b, Color color) { Lines({a, b}, color); }

void TrafficUtils::DrawGLArrow(Vector3 a, Vector3 b, Color color) {
    const Vector3 d = (b - a).Normalized();
    const Quaternion look = Quaternion::LookRotation(d);
    const Vector3 h1 = (look * Quaternion::Euler(0, 150, 0)) * Vector3::Forward();
    const Vector3 h2 = (look * Quaternion::Euler(0, 210, 0)) * Vector3::Forward();
    Lines({a, b, b - d + h1, b, b - d + h2, b}, color);
}

void TrafficUtils::DrawGLQuad(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Color color) {
    const Vector3 corners[] = {p1, p3, p4, p1, p4, p2};
    Graphics::Instance().DrawTriangles(CreateLineMaterial(), corners, color);
}

void TrafficUtils::DrawGLCube(Vector3 position, float size, Color color) {
    const float h = size / 2;
    const auto corner = [&](int i) { return position + Vector3{i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h}; };
    // Each face by its corners in turn round it: the bits of x, y and z.
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& face : kFaces) {
        DrawGLQuad(corner(face[0]), corner(face[3]), corner(face[1]), corner(face[2]), color);
    }
}

void TrafficUtils::ArrowOnlyGizmo(Vector3 position, Vector3 direction, float arrowHeadLength, float arrowHeadAngle,
                                  Color color) {
    if (direction.LengthSquared() <= 0) return;
    const Quaternion look = Quaternion::LookRotation(direction);
    const Vector3 tip = position + direction;
    const Vector3 right = (look * Quaternion::Euler(0, 180 + arrowHeadAngle, 0)) * Vector3::Forward();
    const Vector3 left = (look * Quaternion::Euler(0, 180 - arrowHeadAngle, 0)) * Vector3::Forward();
    Lines({tip, tip + right * arrowHeadLength, tip, tip + left * arrowHeadLength}, color);
}

void TrafficUtils::ArrowGizmo(Vector3 position, Vector3 direction, float arrowHeadLength, float arrowHeadAngle,
                              Color color) {
    Lines({position, position + direction}, color);
    ArrowOnlyGizmo(position, direction, arrowHeadLength, arrowHeadAngle, color);
}

}  // namespace game
