#pragma once

#include "platform/engine.h"

namespace sdk {

/// An aid for authors that maps a texture onto a quad of six vertices and scales the quad to the texture's size in
/// pixels. It acts by itself only in the editor.
class MeshMaster : public Component {
public:
    Vector2 sizeForPixelPerfect{1024, 768};  ///< The screen on which one texel is to take one pixel.
    Ref<Camera> mainCamera;                  ///< The orthographic camera that shows the quad.
    bool pixelPerfect = false;               ///< Each time it is switched on, the quad is scaled.

    bool isSetUVMapping = false;     ///< The texture has been mapped.
    bool isSetPixelPerfect = false;  ///< The value of `pixelPerfect` that was last acted on.

    void SetMesh();
    void makePixelPerfect();

private:
    void OnFrame() override;
};

}  // namespace sdk
