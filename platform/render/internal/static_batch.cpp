/*
 * Groups static renderers by place and by the settings a shared draw must agree on, and merges
 * each group into one world-space mesh. CombineStaticMeshes forms the batches without merging
 * anything; Of checks the members once a frame and drops those that changed, and Merged rebuilds
 * the mesh if it is out of date. Of therefore has to be called before Merged in a frame.
 */
#include "platform/render/internal/static_batch.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace platform {
namespace {

/// The side of a batch's square in metres: larger saves draws, smaller saves triangles that are out of view.
constexpr float kSquareSide = 48;

bool CanBatch(const MeshRenderer& renderer) {
    if (!renderer.Owner().IsStatic() || !renderer.IsActiveAndEnabled() || !renderer.mesh) return false;
    // A batch is drawn whole, so it cannot switch between levels of detail or sort its members.
    if (renderer.minDistance > 0 || renderer.lightmapIndex >= 0) return false;
    for (size_t i = 0; i < renderer.mesh->Data().subMeshes.size(); ++i) {
        if (renderer.MaterialFor(i).Queue() > RenderQueue::kLastOpaque) return false;
    }
    // Tests half the horizontal diagonal: half sizes of 30 and 40 give 50, so such a renderer
    // stays out of batches.
    return renderer.WorldBounds().extents.XZ().Length() < kSquareSide;
}

/// Extends a list of the merged mesh by a member's own, or by `filler` when the member has none.
template <class T>
void Extend(std::vector<T>& merged, const std::vector<T>& own, size_t count, std::type_identity_t<T> filler) {
    // A list of any other length counts as missing and is replaced whole, so that all vertex lists
    // of the merged mesh stay equally long.
    if (own.size() == count) {
        merged.insert(merged.end(), own.begin(), own.end());
    } else {
        merged.insert(merged.end(), count, filler);
    }
}

}  // namespace

void CombineStaticMeshes(Object& root) {
    std::map<std::tuple<int, int, int, bool, bool, float>, std::vector<MeshRenderer*>> groups;
    for (const Ref<MeshRenderer>& renderer : root.GetAllInChildren<MeshRenderer>()) {
        if (!CanBatch(*renderer)) continue;
        // Rounding down keeps the squares equal on both sides of zero: x = -10 falls in square -1
        // and x = 10 in square 0. Height is ignored, so things above each other can share a batch.
        const Vector3 square = renderer->WorldBounds().center / kSquareSide;
        groups[{FloorToInt(square.x), FloorToInt(square.z), renderer->Owner().Layer(), renderer->castShadows,
                renderer->receiveShadows, renderer->maxDistance}]
            .push_back(renderer.Get());
    }
    for (const auto& [key, renderers] : groups) {
        if (renderers.size() > 1) StaticBatch::Form(renderers);
    }
}

void StaticBatch::Form(const std::vector<MeshRenderer*>& renderers) {
    const auto batch = std::make_shared<StaticBatch>();
    for (MeshRenderer* renderer : renderers) {
        if (renderer->batch_) continue;
        renderer->mesh->Validate();
        // The renderers own the batch between them; it lives until the last one lets go.
        renderer->batch_ = batch;
        batch->members_.push_back({renderer, renderer->mesh, renderer->materials, renderer->Placement(),
                                   renderer->mesh->Version(), renderer->Owner().Layer()});
    }
}

StaticBatch* StaticBatch::Of(Renderer& renderer, int frame) {
    if (renderer.batch_ && std::exchange(renderer.batch_->checkedFrame_, frame) != frame) {
        // Dropping the last member releases the last renderer's hold on the batch, which would
        // otherwise be destroyed inside its own method. The renderer asked about may be dropped
        // too, so `batch_` is read afresh below.
        const std::shared_ptr<StaticBatch> keptAlive = renderer.batch_;
        keptAlive->DropChangedMembers();
    }
    return renderer.batch_.get();
}

bool StaticBatch::Member::IsUnchanged() const {
    // Materials are compared by pointer, so editing one in place keeps the member, while an edited
    // mesh shows in its version.
    return renderer && renderer->IsActiveAndEnabled() && renderer->mesh == mesh && mesh->Version() == meshVersion &&
           renderer->materials == materials && renderer->Owner().Layer() == layer &&
           renderer->Owner().LocalToWorld() == placement;
}

void StaticBatch::DropChangedMembers() {
    std::erase_if(members_, [this](const Member& member) {
        if (member.IsUnchanged()) return false;
        if (member.renderer) member.renderer->batch_.reset();
        merged_ = false;
        return true;
    });
}

const Mesh& StaticBatch::Merged() {
    if (std::exchange(merged_, true)) return mesh_;
    MeshData& data = mesh_.Edit() = {};
    materials_.clear();
    for (const Member& member : members_) Append(*member.renderer, data);
    return mesh_;
}

void StaticBatch::Append(const MeshRenderer& renderer, MeshData& merged) {
    const MeshData& own = renderer.mesh->Data();
    const size_t first = merged.positions.size(), count = own.positions.size();
    Extend(merged.positions, own.positions, count, {});
    Extend(merged.normals, own.normals, count, Vector3::Up());
    Extend(merged.uvs, own.uvs, count, {});
    Extend(merged.colors, own.colors, count, Color::White());

    const Matrix4& placement = renderer.Placement();
    // The inverse transpose keeps normals upright on unevenly scaled surfaces: a scale of (2, 1,
    // 1) turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
    const Matrix4 normalMatrix(glm::inverseTranspose(glm::mat3(placement)));
    for (size_t i = first; i < first + count; ++i) {
        merged.positions[i] = MultiplyPoint(placement, merged.positions[i]);
        merged.normals[i] = MultiplyVector(normalMatrix, merged.normals[i]).Normalized();
    }

    // A mirroring placement flips the winding of triangles. The merged mesh is drawn without a
    // placement, so this has to be undone here: 0, 1, 2 becomes 2, 1, 0.
    const bool insideOut = glm::determinant(placement) < 0;
    for (size_t subMesh = 0; subMesh < own.subMeshes.size(); ++subMesh) {
        const Material* material = &renderer.MaterialFor(subMesh);
        // A material's place in `materials_` is also its sub-mesh number, so members that share a
        // material share one draw.
        const size_t slot = std::ranges::find(materials_, material) - materials_.begin();
        if (slot == materials_.size()) {
            materials_.push_back(material);
            merged.subMeshes.emplace_back();
        }
        std::vector<uint32_t>& indices = merged.subMeshes[slot];
        for (const uint32_t index : own.subMeshes[subMesh]) indices.push_back(first + index);
        if (insideOut) std::reverse(indices.end() - own.subMeshes[subMesh].size(), indices.end());
    }
}

}  // namespace platform
