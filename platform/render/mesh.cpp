/*
 * Edits and measures the vertex and index lists of a mesh. Changes to a `Mesh` go through `Edit`,
 * which raises the version and marks the bounds and the GPU copy stale; `GetBounds` recomputes the
 * box when next asked.
 */
#include "platform/render/mesh.h"

#include "platform/core/fault.h"
#include "platform/reflect/register.h"
#include "platform/render/internal/builtin_assets.h"
#include "platform/render/internal/model_file.h"

namespace platform {

void MeshData::AddQuad(const std::array<Vector3, 4>& corners, Color32 color, const Rect& uv) {
    // Taken before the corners go in, as indices count from the start of the mesh: with 4 vertices
    // present the new ones are 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), corners.begin(), corners.end());
    uvs.insert(uvs.end(), {uv.Min(), {uv.x, uv.YMax()}, uv.Max(), {uv.XMax(), uv.y}});
    // Normals, second coordinates and bone weights get no entries, so such a list, if it matched
    // before, is now too short and counts as left out.
    colors.insert(colors.end(), corners.size(), color);
    if (subMeshes.empty()) subMeshes.emplace_back();
    subMeshes[0].insert(subMeshes[0].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    uvs2.clear();
    colors.clear();
    boneWeights.clear();
    // The sub-meshes stay, emptied, so their number does not change.
    for (std::vector<uint32_t>& indices : subMeshes) indices.clear();
}

MeshData& Mesh::Edit() {
    ++version_;
    // Set before the caller writes. If the bounds are read in between, a later write through the
    // same reference goes unnoticed.
    boundsStale_ = gpu_.stale = true;
    return data_;
}

std::vector<uint32_t> Mesh::Triangles() const {
    std::vector<uint32_t> all;
    for (const std::vector<uint32_t>& indices : data_.subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    Edit().subMeshes.resize(1);
    data_.subMeshes[0] = std::move(indices);
}

int Mesh::TriangleCount() const {
    int count = 0;
    for (const std::vector<uint32_t>& indices : data_.subMeshes) count += Count(indices) / 3;
    return count;
}

const Bounds& Mesh::GetBounds() const {
    // Clears the flag while testing it, so the positions are walked once per edit. A mesh without
    // positions gets an empty box at the origin.
    if (!std::exchange(boundsStale_, false)) return bounds_;
    Vector3 min = data_.positions.empty() ? Vector3() : data_.positions.front(), max = min;
    for (const Vector3 position : data_.positions) {
        min = Min(min, position);
        max = Max(max, position);
    }
    return bounds_ = Bounds::FromMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    // Comes before `Edit`, so a bad index faults with the old normals intact, and the loop below
    // can read three indices at a time.
    Validate();
    MeshData& data = Edit();
    data.normals.assign(data.positions.size(), {});
    for (const std::vector<uint32_t>& indices : data.subMeshes) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vector3 a = data.positions[indices[i]];
            // Left unnormalized: its length is twice the triangle's area, which gives the
            // weighting.
            const Vector3 face = Cross(data.positions[indices[i + 1]] - a, data.positions[indices[i + 2]] - a);
            for (size_t corner = i; corner < i + 3; ++corner) data.normals[indices[corner]] += face;
        }
    }
    for (Vector3& normal : data.normals) {
        // Not Normalized(): the areas of millimetre triangles are below its tolerance.
        const float length = normal.Length();
        // A vertex that no triangle uses, or whose faces cancel out, points up instead of dividing
        // by zero.
        normal = length > 0 ? normal / length : Vector3::Up();
    }
}

void Mesh::Validate() const {
    for (const std::vector<uint32_t>& indices : data_.subMeshes) {
        if (indices.size() % 3 != 0) Fail("mesh '{}' has an incomplete triangle", name);
        for (const uint32_t index : indices) {
            if (index >= data_.positions.size()) Fail("mesh '{}' names vertex {} of {}", name, index, VertexCount());
        }
    }
}

static std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
    return path.starts_with(kBuiltinFolder) ? MakeBuiltinMesh(path) : LoadModelMesh(path);
}

REGISTER(Mesh) { type.Loader(&LoadMesh); }

}  // namespace platform
