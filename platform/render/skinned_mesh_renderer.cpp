/*
 * Bends a mesh after its bones on the processor. Creation records where each bone stood relative
 * to the mesh and a box round the vertices it moves; the bounds and each drawing then combine
 * those records with the bones' present placement.
 */
#include "platform/reflect/register.h"
#include "platform/render/renderer.h"

namespace platform {

void SkinnedMeshRenderer::OnCreate() {
    if (!mesh || mesh->Data().boneWeights.size() != mesh->Positions().size()) return;
    std::vector<std::optional<Bounds>> boxes(bones.size());
    for (size_t vertex = 0; vertex < mesh->Positions().size(); ++vertex) {
        const Vector3 position = mesh->Positions()[vertex];
        const BoneWeights& skin = mesh->Data().boneWeights[vertex];
        for (size_t i = 0; i < skin.bones.size(); ++i) {
            // A weight of zero moves nothing, so its bone index is not looked up, here or in
            // `Prepare`.
            if (skin.weights[i] <= 0) continue;
            std::optional<Bounds>& box = At(boxes, skin.bones[i]);
            if (!box) box = Bounds(position, {});
            box->Encapsulate(position);
        }
    }
    for (const Ref<Object>& bone : bones) meshToBone_.push_back(Inverse(bone->LocalToWorld()) * Placement());
    boneBounds_ = std::move(boxes);
    posed_ = *mesh;
}

Matrix4 SkinnedMeshRenderer::BoneMotion(size_t bone, const Matrix4& worldToLocal) const {
    if (bone >= bones.size() || !bones[bone]) return Matrix4(1);
    // Read from the right: into the bone's space as at creation, out by its present placement,
    // back into the object's. Without rotation, a bone created at x 1 and now at x 3 gives a shift
    // of 2 under an object at the origin.
    return worldToLocal * bones[bone]->LocalToWorld() * meshToBone_[bone];
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    const Matrix4 worldToLocal = Inverse(Placement());
    std::optional<Bounds> all;
    for (size_t bone = 0; bone < boneBounds_.size(); ++bone) {
        if (!boneBounds_[bone]) continue;
        // A vertex whose weights add up to 1 lands between the places its bones would each take
        // it, so the boxes together enclose it without visiting the vertices.
        const Bounds moved = boneBounds_[bone]->Transformed(BoneMotion(bone, worldToLocal));
        if (!all) all = moved;
        all->Encapsulate(moved);
    }
    return all.value_or(mesh ? mesh->GetBounds() : Bounds());
}

Drawable SkinnedMeshRenderer::Prepare(const Camera&) {
    // `boneBounds_` is empty when creation found no matching weights; the mesh is then drawn
    // unbent.
    if (!mesh || boneBounds_.empty() || mesh->VertexCount() != posed_.VertexCount()) return {mesh.get()};
    const Matrix4 worldToLocal = Inverse(Placement());
    std::vector<Matrix4> motions;
    for (size_t bone = 0; bone < boneBounds_.size(); ++bone) motions.push_back(BoneMotion(bone, worldToLocal));

    // Each pose starts from the untouched mesh, so movements do not pile up from one call to the
    // next.
    const MeshData& rest = mesh->Data();
    MeshData& posed = posed_.Edit();
    for (size_t vertex = 0; vertex < posed.positions.size(); ++vertex) {
        const BoneWeights& skin = posed.boneWeights[vertex];
        Matrix4 blend(0);
        for (size_t i = 0; i < skin.bones.size(); ++i) {
            // With two bones at 0.5 each, one shifted by 2 and the other still, the vertex shifts
            // by 1.
            if (skin.weights[i] > 0) blend += motions[skin.bones[i]] * skin.weights[i];
        }
        posed.positions[vertex] = MultiplyPoint(blend, rest.positions[vertex]);
        if (vertex < std::min(rest.normals.size(), posed.normals.size())) {
            posed.normals[vertex] = MultiplyVector(blend, rest.normals[vertex]);
        }
    }
    return {&posed_};
}

REGISTER(SkinnedMeshRenderer, Renderer) { FIELDS(mesh, bones); }

}  // namespace platform
