#pragma once

#include "platform/canvas/element.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/sprites/text_block.h"

namespace platform::canvas {

/// Base of what a canvas draws. It fills the `Element` beside it, and is drawn while it is enabled.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool blocksPointer = true;  ///< Also while it is transparent.

    /// Changes the colour's alpha evenly over some seconds of real time; at once on an inactive object.
    void FadeTo(float alpha, float seconds);

    /// Adds triangles for a rectangle of its own space, and answers their texture.
    virtual std::shared_ptr<Texture> Build(MeshData& mesh, const Rect& rect) = 0;

private:
    Routine Fade(float alpha, float seconds);
};

/// Shows a picture, an icon or, through `SetTexture`, a whole texture. A picture with a border is nine-sliced.
class Image : public Graphic {
public:
    std::shared_ptr<Picture> picture;  ///< None: a plain rectangle.
    float corner = 0;                  ///< The size of a bordered picture's corners; 0 is as they were painted.
    float fillAmount = 1;              ///< How much of it shows, from the left: 0 to 1.

    std::shared_ptr<Texture> GetTexture() const { return picture ? picture->texture : nullptr; }
    void SetTexture(std::shared_ptr<Texture> texture) { picture = Picture::Of(std::move(texture)); }

    std::shared_ptr<Texture> Build(MeshData& mesh, const Rect& rect) override;
};

/// Shows a text, broken into lines that fit its element.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  ///< None: "Fonts/Regular".
    float size = 24;
    Anchor alignment = Anchor::Center;

    Text() { blocksPointer = false; }
    std::shared_ptr<Texture> Build(MeshData& mesh, const Rect& rect) override;

private:
    TextBlock block_;
};

/// Shows the x and y of a mesh, in the colour and with the main texture of a material.
class MeshGraphic : public Graphic {
public:
    std::shared_ptr<Mesh> mesh;  ///< None draws nothing.
    std::shared_ptr<Material> material;

    MeshGraphic() { blocksPointer = false; }
    std::shared_ptr<Texture> Build(MeshData& triangles, const Rect& rect) override;
};

/// Cuts off what is below it at the edges of its element, for drawing and for the pointer.
class Clip : public Component {};

}  // namespace platform::canvas
