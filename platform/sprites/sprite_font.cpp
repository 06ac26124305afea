/*
 * Passes the authored settings to a TextBlock when they are needed, and has the mesh built again
 * when the layout or the paint has changed.
 */
#include "platform/sprites/sprite_font.h"

#include "platform/reflect/register.h"

namespace platform {

const TextBlock& SpriteFont::Block() const {
    if (block_.Set(text, {font, size, anchor, multiLine, wrapWidth, lineSpacing, letterSpacing, evenDigits})) {
        builtPaint_.reset();
    }
    return block_;
}

bool SpriteFont::IsStale() const {
    // This comes first because it may empty `builtPaint_`, and an empty optional differs from any
    // paint, which forces a build.
    Commit();
    return builtPaint_ != Paint();
}

std::shared_ptr<Texture> SpriteFont::Build(MeshData& mesh) {
    Commit();
    builtPaint_ = Paint();
    return block_.AddTo(mesh, *builtPaint_);
}

REGISTER(SpriteFont, SpritePlane) {
    FIELDS(text, font, size, multiLine, wrapWidth, lineSpacing, letterSpacing, evenDigits);
    type.Property("color", &SpriteFont::GetColor, &SpriteFont::SetColor);
    FIELDS(topColor, bottomColor, outline, outlineColor, outlineWidth);
}

}  // namespace platform
