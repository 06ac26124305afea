#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace platform {

class StaticBatch;

/// What a renderer shows to one camera. The pointers must hold until that camera has finished.
struct Drawable {
    const Mesh* mesh = nullptr;        ///< Null draws nothing.
    Color tint = Color::White();       ///< Multiplies the material's colour.
    const Texture* texture = nullptr;  ///< Takes the place of the material's "_MainTex".
    std::optional<Rect> clip;          ///< World x and y outside which nothing is drawn.
    /// For small unlit meshes: neighbours in drawing order with the same material, texture and clip become one draw.
    bool batched = false;
};

/// Base of all that cameras draw. It is drawn while it is enabled. Bounds and visibility work without a display too.
class Renderer : public Component {
public:
    /// One for each sub-mesh, shared with whoever else uses them; the last serves for the rest. None: "Materials/Lit".
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;  ///< Switch it off for flat ground, which has nothing below it to shade.
    bool receiveShadows = true;
    int sortingOrder = 0;  ///< Within a transparent queue a higher one is drawn later, whatever the depth.
    /// Levels of detail: it is drawn only while its centre is this far from a perspective camera, in metres times
    /// `Quality::LodBias`. A `maxDistance` of 0 is no limit.
    float minDistance = 0, maxDistance = 0;
    int lightmapIndex = -1;  ///< Into `LightingSettings::lightmaps`; -1 for none.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    /// The first material; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// A material that only this renderer uses: the first call replaces the shared one by a copy.
    const std::shared_ptr<Material>& OwnMaterial(int index = 0);
    /// The material that draws a sub-mesh.
    const Material& MaterialFor(size_t subMesh) const;

    /// The box round the geometry in the world. Always up to date, also while disabled.
    const Bounds& WorldBounds() const;
    /// Whether a camera had it in view when the last frame was drawn. Changes are told to `OnBecameVisible` and
    /// `OnBecameInvisible` of the components beside it.
    bool IsVisible() const { return visible_; }
    /// Whether it is drawn as part of a merged static batch rather than on its own.
    bool IsInStaticBatch() const { return batch_ != nullptr; }

    /// The box round the geometry in its own space.
    virtual Bounds LocalBounds() const = 0;
    /// Called for each camera that really draws it, so it must change nothing that the game can see.
    virtual Drawable Prepare(const Camera& camera) = 0;
    /// From the geometry's space to the world.
    const Matrix4& Placement() const;

protected:
    /// A derived class that overrides these two calls them.
    void OnEnable() override;
    void OnDisable() override;
    /// The resource that is used while `materials` is empty.
    virtual std::string_view DefaultMaterial() const { return "Materials/Lit"; }
    /// Whether the geometry is given in world space rather than the object's.
    virtual bool IsInWorldSpace() const { return false; }

private:
    friend class ShadowMap;
    friend class Stage;
    friend class StaticBatch;

    /// What the shadow map remembers, to tell what has stopped moving.
    struct Rest {
        std::optional<uint64_t> digest;
        int fromFrame = 0;
        int drawnIn = -1;  ///< The version of the still map that holds it.
    };

    std::vector<std::shared_ptr<Material>> owned_;
    mutable std::shared_ptr<Material> fallback_;
    mutable Bounds localBounds_, worldBounds_;
    mutable std::optional<uint32_t> boundsPose_;  ///< The pose version that `worldBounds_` was worked out for.
    std::shared_ptr<StaticBatch> batch_;
    Rest rest_;
    int stageSlot_ = -1;
    bool visible_ = false;
    bool seen_ = false;  ///< By a camera of the frame that is being drawn.
};

/// Draws a mesh.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;  ///< Shared with whoever else uses it.

    /// A mesh that only this renderer uses: the first call replaces the shared one by a copy, or by an empty one.
    Mesh& OwnMesh();

    Bounds LocalBounds() const override { return mesh ? mesh->GetBounds() : Bounds(); }
    Drawable Prepare(const Camera&) override { return {mesh.get()}; }

private:
    std::shared_ptr<Mesh> ownMesh_;
};

/// Draws a mesh whose vertices follow bones. The pose that the bones have when it is created is the mesh's own.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Object>> bones;  ///< In the order that the mesh's `BoneWeights` count them.

    Bounds LocalBounds() const override;
    Drawable Prepare(const Camera&) override;

private:
    void OnCreate() override;
    /// From the mesh's own pose to a bone's present one, in this object's space.
    Matrix4 BoneMotion(size_t bone, const Matrix4& worldToLocal) const;

    std::vector<Matrix4> meshToBone_;
    std::vector<std::optional<Bounds>> boneBounds_;  ///< Round the vertices that each bone moves.
    Mesh posed_;
};

/// Merges the meshes of the static objects at and below `root` into one for each square of the ground plan, so that
/// scenery takes few draws. Each renderer keeps its bounds and visibility, and leaves its batch when it is moved,
/// changed or switched off.
void CombineStaticMeshes(Object& root);

}  // namespace platform
