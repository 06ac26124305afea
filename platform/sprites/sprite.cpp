#include "platform/sprites/sprite.h"

#include "platform/reflect/register.h"

namespace platform {

Rect Sprite::PixelBox() const {
    const Vector2 shown = size == Vector2::Zero() ? Shown().size : size;
    return {-shown * AnchorFraction(anchor), shown};
}

std::shared_ptr<Texture> Sprite::Build(MeshData& mesh) {
    built_ = PresentLook();
    Shown().AddTo(mesh, built_.box, Color::White(), built_.corner);
    return Shown().texture;
}

REGISTER(Sprite, SpritePlane) { FIELDS(picture, color, size); }
REGISTER(SpriteBorder, Sprite) { FIELDS(corner); }

}  // namespace platform
