#pragma once

#include "platform/render/renderer.h"
#include "platform/sprites/anchor.h"

namespace platform {

/// Sprites and texts are sized in GUI pixels, of which this many make one unit of the world.
inline constexpr float kPixelsPerUnit = 10;

class SpritePlane;

/// Cuts off the planes that are added to it at a rectangle in its object's x and y. Lengths are units, not pixels.
class ClippingRectangle : public Component {
public:
    Vector2 offset;  ///< Of the rectangle's centre from the object: x to the **left**, y up.
    float width = 0;
    float height = 0;
    bool clipsChildren = false;  ///< Adds the planes that are below it when it is created.

    /// A plane has one clipping rectangle at a time, and adding it again changes nothing.
    void AddPlane(SpritePlane& plane);
    /// In the world's x and y.
    Rect WorldRect() const;

private:
    void OnCreate() override;
};

/// Base of `Sprite` and `SpriteFont`: something flat in its object's x and y. The smallest z is in front. Write the
/// settings at any time; bounds and drawing follow at once.
class SpritePlane : public Renderer {
public:
    Anchor anchor = Anchor::Center;  ///< The point of its box that lies at the object's position.
    Vector2 scale{1, 1};             ///< On top of the object's own, and without effect on the children.

    /// Does now what would otherwise be done when the bounds are next read or it is next drawn.
    void Commit() const { PixelBox(); }
    /// Its box around the object's position, in GUI pixels before `scale`.
    virtual Rect PixelBox() const = 0;
    Ref<ClippingRectangle> Clipping() const { return clipping_; }

    Bounds LocalBounds() const final;
    Drawable Prepare(const Camera&) final;

protected:
    /// Whether the settings differ from those of the last `Build`.
    virtual bool IsStale() const = 0;
    /// Adds quads in GUI pixels, and answers their texture.
    virtual std::shared_ptr<Texture> Build(MeshData& mesh) = 0;
    /// Multiplies the quads' colours; clear when nothing would show.
    virtual Color Tint() const = 0;

private:
    friend class ClippingRectangle;

    std::string_view DefaultMaterial() const override { return "Materials/Sprite"; }

    Ref<ClippingRectangle> clipping_;
    Mesh mesh_;
    std::shared_ptr<Texture> texture_;
    std::optional<Vector2> builtScale_;
};

}  // namespace platform
