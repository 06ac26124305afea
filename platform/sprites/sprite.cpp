#include "platform/sprites/sprite.h"

#include "platform/math/math.h"
#include "platform/reflect/register.h"

namespace platform {

Rect Sprite::PixelBox() const {
    const Vector2 shown = size == Vector2::Zero() ? Shown().size : size;
    return {-shown * AnchorFraction(anchor), shown};
}

std::shared_ptr<Texture> Sprite::Build(MeshData& mesh) {
    built_ = PresentLook();
    if (built_.fill <= 0) return Shown().texture;
    Shown().AddTo(mesh, built_.box, Color::White(), built_.corner);
    if (built_.fill < 1) CutAt(mesh, built_.box.x + built_.box.width * built_.fill);
    return Shown().texture;
}

void Sprite::CutAt(MeshData& mesh, float edge) {
    // Each quad's corners run bottom left, top left, top right, bottom right: the right pair moves in to the edge,
    // and a quad wholly past it closes up.
    for (size_t first = 0; first + 3 < mesh.positions.size(); first += 4) {
        const float kept = InverseLerp(mesh.positions[first].x, mesh.positions[first + 3].x, edge);
        for (const size_t right : {first + 2, first + 3}) {
            mesh.positions[right].x = Lerp(mesh.positions[first].x, mesh.positions[right].x, kept);
            mesh.uvs[right].x = Lerp(mesh.uvs[first].x, mesh.uvs[right].x, kept);
        }
    }
}

REGISTER(Sprite, SpritePlane) { FIELDS(picture, color, size, fillAmount); }
REGISTER(SpriteBorder, Sprite) { FIELDS(corner); }

}  // namespace platform
