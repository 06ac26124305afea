#pragma once

#include "platform/render/mesh.h"

namespace platform {

/// A rectangle for the shader "Sprite", which reads from the second texture coordinates where the edge lies.
/// That way letters, outlines and ordinary pictures need no materials of their own, and go into one draw.
struct SharpQuad {
    Rect rect;
    Rect uv;
    Color top;
    Color bottom;
    float spread = 0;  ///< The reach of the distance field in texels; 0 for an ordinary picture.
    float growth = 0;  ///< Moves the edge outwards by this many texels.

    void AddTo(MeshData& mesh) const {
        mesh.AddQuad({Vector3(rect.x, rect.y, 0), Vector3(rect.x, rect.YMax(), 0), Vector3(rect.XMax(), rect.YMax(), 0),
                      Vector3(rect.XMax(), rect.y, 0)},
                     bottom, uv);
        mesh.colors.end()[-3] = mesh.colors.end()[-2] = top;
        mesh.uvs2.resize(mesh.positions.size(), {spread > 0 ? 0.5f - growth / (2 * spread) : 0, 2 * spread});
    }
};

}  // namespace platform
