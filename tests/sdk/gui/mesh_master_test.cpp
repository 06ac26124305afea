/*
 * Checks that a textured quad is resized to its texture's dimensions in the editor and keeps its
 * scale elsewhere, with a relaunch between the two modes.
 */
#include "sdk/gui/mesh_master.h"

#include "platform/render/camera.h"
#include "sdk/gui/texture_operations.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using MeshMasterTest = EngineTest;

TEST_F(MeshMasterTest, ScalesAQuadToItsTextureInTheEditorOnly) {
    for (const bool editor : {false, true}) {
        options.editor = editor;
        Relaunch();
        MeshRenderer& quad =
            TextureOperations::CreateMeshFilterOfType(TextureOperations::GraphicsComponent::SmallBanner);
        quad.OwnMaterial()->SetTexture(std::make_shared<Texture>(256, 128));
        MeshMaster& master = quad.Owner().Add<MeshMaster>();
        // Camera and flag are set before the object is activated and the first frames run.
        master.mainCamera = &Object::Create("Camera").Add<Camera>();
        master.mainCamera->orthographicSize = 384;
        master.pixelPerfect = true;
        quad.Owner().SetActive(true);

        RunFrames(2);
        // A 256 by 128 texture gives one unit per texel.
        EXPECT_EQ(quad.Owner().LocalScale(), editor ? Vector3(256, 128, 1) : Vector3::One());
        EXPECT_EQ(quad.mesh->Data().uvs.size(), 4u);
    }
}

}  // namespace
}  // namespace sdk
