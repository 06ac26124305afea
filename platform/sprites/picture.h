#pragma once

#include <memory>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/resources/asset.h"

namespace platform {

class Texture;
struct MeshData;

/// A part of a texture that sprites and canvas images show. It is authored by name: "panel" is a picture of
/// Atlases/Common, "Hud/needle" one of Atlases/Hud, "icon:pause" an icon of the icon font, and any other resource path
/// a whole texture. Lengths are GUI pixels.
class Picture : public Asset {
public:
    /// An unknown name is a fault.
    static std::shared_ptr<Picture> Named(std::string_view name);
    /// All of a texture, such as a download or a camera's target.
    static std::shared_ptr<Picture> Of(std::shared_ptr<Texture> texture);
    /// A white rectangle.
    static const Picture& Plain();

    /// Adds quads that show the picture in a rectangle. With a `corner` above 0 the border keeps that size while the
    /// middle stretches; in a rectangle too small for that it shrinks evenly.
    void AddTo(MeshData& mesh, const Rect& rect, Color color, float corner = 0) const;

    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vector2 size;      ///< As it was painted.
    float border = 0;  ///< Of a picture made for stretching: the size of its corners.
    float bleed = 0;   ///< How far a soft edge or a shadow reaches beyond `size`. Bounds leave it out.
    float spread = 0;  ///< Above 0, the texture's alpha is a distance field that reaches this many texels.
};

}  // namespace platform
