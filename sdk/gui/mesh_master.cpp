/*
 * Maps a texture onto a quad and scales it so that one texel covers one pixel of a reference
 * screen. In the editor OnFrame triggers both steps, and two stored flags keep it from repeating
 * them each frame.
 */
#include "sdk/gui/mesh_master.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "sdk/gui/util_qxgui.h"

namespace sdk {

void MeshMaster::SetMesh() {
    MeshData& mesh = Owner().Get<MeshRenderer>()->OwnMesh().Edit();
    Log::Info("Vertcies Count={}", mesh.positions.size());
    mesh.uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    // One coordinate per vertex: a mesh with fewer than six loses the last ones, and a larger one
    // gets default values.
    mesh.uvs.resize(mesh.positions.size());
}

void MeshMaster::makePixelPerfect() {
    const std::shared_ptr<Texture> texture = Owner().Get<Renderer>()->MaterialFor(0).GetTexture();
    if (!texture) Fail("{} has no texture to take its size from", Owner().Path());
    // The orthographic size is half the view's height. With size 384 and a reference height of 768
    // a pixel is one unit, so a 256 by 128 texture gives a scale of 256 by 128.
    const float unitsPerPixel = 2 * mainCamera->orthographicSize / sizeForPixelPerfect.y;
    Owner().SetLocalScale(Vector3(texture->Size() * unitsPerPixel, 1));
}

void MeshMaster::OnFrame() {
    if (!UtilQXGUI::IsInEditor()) return;
    if (!std::exchange(isSetUVMapping, true)) SetMesh();
    // Acts only on the change to true; switching off is merely remembered, so that the next switch
    // on counts again.
    if (std::exchange(isSetPixelPerfect, pixelPerfect) != pixelPerfect && pixelPerfect) {
        SetMesh();
        makePixelPerfect();
    }
}

REGISTER(MeshMaster, Component) {
    type.Field("SizeForPixelPerfect", &MeshMaster::sizeForPixelPerfect);
    FIELDS(mainCamera, isSetUVMapping, pixelPerfect, isSetPixelPerfect);
}

}  // namespace sdk
