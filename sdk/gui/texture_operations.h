#pragma once

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace sdk {

/// Arithmetic on texture coordinates, and quads for the parts of a texture atlas.
class TextureOperations : public Component {
public:
    enum class GraphicsComponent { SmallBanner };

    // The atlas's layout as its author noted it.
    Ref<Object> actTemplate;
    int elementsInLine = 0;

    /// The first one that reached its first frame.
    static Ref<TextureOperations> Instance();

    // These two change the list in place, and return it.
    static std::vector<Vector2>& MoveUvByOffset(std::vector<Vector2>& actUv, Vector2 uvOffset);
    static std::vector<Vector2>& ScaleUv(std::vector<Vector2>& actUv, float scale);

    /// The texture scale that shows one element of that kind.
    static Vector2 TilingToAtlasElementOfType(GraphicsComponent type);
    /// A quad that lies where its part of the texture does; empty for an unknown kind.
    static std::shared_ptr<Mesh> CreateMeshOfType(GraphicsComponent type);
    /// A renderer of that quad, on a new inactive object.
    static MeshRenderer& CreateMeshFilterOfType(GraphicsComponent type);

    // These list a part of a mesh in the log.
    static void DebugMeshVerticles(const Mesh& debugMesh);
    static void DebugMeshTriangles(const Mesh& debugMesh);
    static void DebugMeshUv(const Mesh& debugMesh);

private:
    void OnFirstFrame() override;
};

}  // namespace sdk
