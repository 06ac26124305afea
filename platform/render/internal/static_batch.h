#pragma once

#include <memory>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

/// Neighbouring static renderers that are drawn alike, as one world-space mesh with a sub-mesh for each material.
/// The mesh is merged when it is first drawn, and again after a member has changed.
class StaticBatch {
public:
    /// Puts renderers that are in no batch yet into a new one.
    static void Form(const std::vector<MeshRenderer*>& renderers);
    /// The batch that draws a renderer in this frame; null when it is drawn by itself.
    static StaticBatch* Of(Renderer& renderer, int frame);

    const Mesh& Merged();
    const Material& MaterialFor(size_t subMesh) const { return *materials_[subMesh]; }

private:
    /// A renderer, and what it was like when it joined.
    struct Member {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        Matrix4 placement;
        uint32_t meshVersion;
        int layer;

        bool IsUnchanged() const;
    };

    void DropChangedMembers();
    void Append(const MeshRenderer& renderer, MeshData& merged);

    std::vector<Member> members_;
    Mesh mesh_;
    std::vector<const Material*> materials_;  ///< Kept alive by the members.
    bool merged_ = false;
    int checkedFrame_ = -1;
};

}  // namespace platform
