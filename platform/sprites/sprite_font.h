#pragma once

#include "platform/sprites/sprite_plane.h"
#include "platform/sprites/text_block.h"

namespace platform {

/// Shows a text, sharp at any size. Its lines are aligned to the side of its `anchor`. Lengths are GUI pixels.
class SpriteFont : public SpritePlane {
public:
    std::string text;
    std::shared_ptr<Font> font;  ///< None: "Fonts/Regular".
    float size = 32;             ///< Of the em: capitals are about 0.73 of it, and a line 1.21.
    bool multiLine = true;       ///< While it is off, a line break is a space.
    float wrapWidth = 0;         ///< Lines are broken between words to fit this; 0 is no limit.
    float lineSpacing = 1;       ///< In lines.
    float letterSpacing = 0;
    bool evenDigits = false;  ///< Makes all digits equally wide, so that a running number stands still.

    Color topColor = Color::White();
    Color bottomColor = Color::White();
    bool outline = false;
    Color outlineColor = Color::Black();  ///< It fades with the text.
    float outlineWidth = 2;               ///< At most about a ninth of `size`.

    /// The top colour.
    Color GetColor() const { return topColor; }
    /// Sets top and bottom alike. Authored as "color".
    void SetColor(Color color) { topColor = bottomColor = color; }

    /// One for each code point of the text, before `scale`: as wide as it moves the pen, and as high as its line.
    const std::vector<Rect>& CharacterBoxes() const { return Block().CharacterBoxes(); }
    int LineCount() const { return Block().LineCount(); }
    Rect PixelBox() const override { return Block().Box(); }

private:
    const TextBlock& Block() const;
    TextPaint Paint() const { return {topColor, bottomColor, outlineColor, outline ? outlineWidth : 0}; }
    bool IsStale() const override;
    std::shared_ptr<Texture> Build(MeshData& mesh) override;
    Color Tint() const override { return topColor.a > 0 || bottomColor.a > 0 ? Color::White() : Color::Clear(); }

    mutable TextBlock block_;
    mutable std::optional<TextPaint> builtPaint_;  ///< Forgotten whenever the text is set again.
};

}  // namespace platform
