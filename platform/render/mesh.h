#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/gpu_slot.h"
#include "platform/resources/asset.h"

namespace platform {

/// The bones that move one vertex, as indices into `SkinnedMeshRenderer::bones`. The weights add up to 1.
struct BoneWeights {
    std::array<uint16_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// The vertices and triangles of a mesh. A list that is not as long as `positions` counts as left out.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  ///< Left out: straight up.
    std::vector<Vector2> uvs;      ///< (0, 0) is a texture's bottom left.
    std::vector<Vector2> uvs2;     ///< For lightmaps.
    std::vector<Color32> colors;   ///< Left out: white.
    std::vector<BoneWeights> boneWeights;
    /// For each material, three indices a triangle. Cross(b - a, c - a) points out of the front face.
    std::vector<std::vector<uint32_t>> subMeshes;

    /// Adds the triangles (a, b, c) and (a, c, d) to the first sub-mesh. The corners are bottom left, top left, top
    /// right and bottom right as seen from the front.
    void AddQuad(const std::array<Vector3, 4>& corners, Color32 color, const Rect& uv = {0, 0, 1, 1});
    /// Empties every list but keeps the memory.
    void Clear();
};

/// Triangles that can be read and rewritten at any time; drawing follows. The resource "Models/Van" is the first mesh
/// of Van.glb, and "Models/Van#Body" the one of that name. "Builtin/Cube", "Builtin/Sphere", "Builtin/Cylinder" and
/// "Builtin/Quad" (which faces -z) are one unit across. A loaded mesh is shared: copy it before denting it.
class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) : data_(std::move(data)) {}

    const MeshData& Data() const { return data_; }
    /// The data, to be changed at once. Call it again for each later change.
    MeshData& Edit();

    const std::vector<Vector3>& Positions() const { return data_.positions; }
    void SetPositions(std::vector<Vector3> positions) { Edit().positions = std::move(positions); }
    /// The indices of all sub-meshes, one after the other.
    std::vector<uint32_t> Triangles() const;
    /// Makes these the only sub-mesh.
    void SetTriangles(std::vector<uint32_t> indices);

    int VertexCount() const { return static_cast<int>(data_.positions.size()); }
    int TriangleCount() const;
    /// The box round all positions. Always up to date.
    const Bounds& GetBounds() const;
    /// Gives each vertex the mean normal of the triangles that use it, weighted by their areas.
    void RecalculateNormals();
    /// A fault when an index names no vertex or a triangle is incomplete.
    void Validate() const;
    /// Differs from its last reading after every `Edit`.
    uint32_t Version() const { return version_; }

private:
    friend class Gpu;

    MeshData data_;
    uint32_t version_ = 0;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = true;
    mutable GpuSlot gpu_;
};

}  // namespace platform
