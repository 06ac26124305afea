#pragma once

#include "platform/sprites/picture.h"
#include "platform/sprites/sprite_plane.h"

namespace platform {

/// Shows a tinted picture or icon.
class Sprite : public SpritePlane {
public:
    std::shared_ptr<Picture> picture;  ///< None: a plain rectangle, or the texture of its material.
    Color color = Color::White();
    Vector2 size;          ///< In GUI pixels. A picture that is given no size has its own.
    float fillAmount = 1;  ///< How much of it shows, from the left: 0 to 1. The bounds keep the whole size.

    Rect PixelBox() const override;

protected:
    const Picture& Shown() const { return picture ? *picture : Picture::Plain(); }

private:
    struct Look {
        std::shared_ptr<Picture> picture;
        Rect box;
        float corner = 0;
        float fill = 1;

        bool operator==(const Look&) const = default;
    };

    virtual float Corner() const { return 0; }
    Look PresentLook() const { return {picture, PixelBox(), Corner(), Clamp01(fillAmount)}; }
    bool IsStale() const override { return PresentLook() != built_; }
    std::shared_ptr<Texture> Build(MeshData& mesh) override;
    Color Tint() const override { return color; }
    static void CutAt(MeshData& mesh, float edge);

    Look built_;
};

/// A nine-slice sprite: whatever its `size`, the corners of its picture keep their shape.
class SpriteBorder : public Sprite {
public:
    float corner = 0;  ///< The size of the corners in GUI pixels; 0 is as they were painted.

private:
    float Corner() const override { return corner > 0 ? corner : Shown().border; }
};

}  // namespace platform
