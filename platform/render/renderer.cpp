/*
 * Settles which material and world box a renderer is drawn with, and enters it on the stage while
 * it is enabled. Private copies of materials are remembered beside the shared list, and the world
 * box is kept until the pose or the geometry's own box changes.
 */
#include "platform/render/renderer.h"

#include "platform/reflect/register.h"
#include "platform/render/internal/stage.h"
#include "platform/resources/resources.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = std::move(material);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial(int index) {
    if (materials.empty()) materials.emplace_back();
    std::shared_ptr<Material>& material = At(materials, index);
    owned_.resize(materials.size());
    // A slot that no longer matches `owned_` has been given another material since, so that one is
    // copied in turn. An empty slot gets a copy of the default.
    if (!material || material != owned_[index]) {
        material = owned_[index] = std::make_shared<Material>(MaterialFor(index));
    }
    return material;
}

const Material& Renderer::MaterialFor(size_t subMesh) const {
    if (!materials.empty()) {
        // With two materials, sub-mesh 5 takes index 1. A null entry falls through to the default.
        if (const auto& material = materials[std::min(subMesh, materials.size() - 1)]) return *material;
    }
    if (!fallback_) fallback_ = Resources::Require<Material>(DefaultMaterial());
    return *fallback_;
}

const Matrix4& Renderer::Placement() const {
    // Static, because the function returns a reference to it.
    static constexpr Matrix4 kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return IsInWorldSpace() ? kIdentity : Owner().LocalToWorld();
}

const Bounds& Renderer::WorldBounds() const {
    const Bounds local = LocalBounds();
    const uint32_t pose = Owner().PoseVersion();
    // `boundsPose_` starts empty, so the first call always works the box out.
    if (pose != boundsPose_ || local != localBounds_) {
        boundsPose_ = pose;
        localBounds_ = local;
        worldBounds_ = local.Transformed(Placement());
    }
    return worldBounds_;
}

void Renderer::OnEnable() { Stage::Instance().Add(*this); }

void Renderer::OnDisable() { Stage::Instance().Remove(*this); }

Mesh& MeshRenderer::OwnMesh() {
    if (!mesh || mesh != ownMesh_) mesh = ownMesh_ = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
    return *mesh;
}

REGISTER(Renderer, Component) {
    FIELDS(materials, castShadows, receiveShadows, sortingOrder, minDistance, maxDistance, lightmapIndex,
           lightmapScaleOffset);
    type.Probe("visible", &Renderer::IsVisible).CreatedFirst();
    type.Probe("inStaticBatch", &Renderer::IsInStaticBatch);
}

REGISTER(MeshRenderer, Renderer) { FIELDS(mesh); }

}  // namespace platform
