/*
 * Finds pictures by path, as icons, atlas entries or whole textures, and turns them into quads.
 * AddTo cuts the target rectangle along both axes with Cuts, which pairs places on the screen with
 * texture coordinates, and each cell of the resulting grid that has an area becomes one SharpQuad.
 * Without a corner the grid is a single cell, with one it has up to nine.
 */
#include "platform/sprites/picture.h"

#include "platform/core/json.h"
#include "platform/core/run_local.h"
#include "platform/reflect/register.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/sprites/font.h"
#include "platform/sprites/sharp_quad.h"

namespace platform {
namespace {

constexpr std::string_view kIconPrefix = "icon:";

/// Where one axis of a picture is cut, on the screen and in the texture.
struct Cuts {
    Cuts(float start, float length, float uvStart, float uvLength, float painted, const Picture& picture,
         float corner) {
        // The bleed is scaled like the part it lies next to: a corner of 10 for a border of 20
        // halves it, and without corners a length of 96 for 48 painted pixels doubles it. A corner
        // above 0 needs a border above 0, which AddTo sees to.
        const float magnification = corner > 0 ? corner / picture.border : length / painted;
        const float uvPerPixel = uvLength / painted;
        const auto cut = [&](float place, float uv) {
            places[count] = place;
            uvs[count++] = uv;
        };
        cut(start - picture.bleed * magnification, uvStart - picture.bleed * uvPerPixel);
        if (corner > 0) {
            cut(start + corner, uvStart + picture.border * uvPerPixel);
            cut(start + length - corner, uvStart + uvLength - picture.border * uvPerPixel);
        }
        cut(start + length + picture.bleed * magnification, uvStart + uvLength + picture.bleed * uvPerPixel);
    }

    std::array<float, 4> places{};
    std::array<float, 4> uvs{};
    int count = 0;
};

std::shared_ptr<Picture> LoadFromAtlas(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string atlas = "Atlases/" + (slash == std::string::npos ? "Common" : path.substr(0, slash));
    const std::shared_ptr<const Json> index = Resources::LoadJson(atlas + "_index");
    // Without a slash, `slash + 1` wraps round to 0, so the whole path is the name.
    const Json* entry = index ? index->Find(path.substr(slash + 1)) : nullptr;
    if (!entry) return nullptr;

    const auto pair = [&](const char* key) { return Vector2((*entry)[key][0].AsFloat(), (*entry)[key][1].AsFloat()); };
    auto picture = std::make_shared<Picture>();
    picture->texture = Resources::Require<Texture>(atlas);
    // Smaller copies of an atlas would mix its pictures, and blur the distance fields.
    if (picture->texture->Filter() != TextureFilter::Linear) picture->texture->SetFilter(TextureFilter::Linear);
    picture->uv = {pair("corner") / picture->texture->Size(), pair("texels") / picture->texture->Size()};
    picture->size = pair("size");
    picture->border = (*entry)["border"].AsFloat();
    picture->bleed = (*entry)["bleed"].AsFloat();
    picture->spread = (*entry)["spread"].AsFloat();
    return picture;
}

std::shared_ptr<Picture> LoadPicture(const std::string& path) {
    if (path.starts_with(kIconPrefix)) return Font::Icon(path.substr(kIconPrefix.size()));
    // An atlas entry goes before a texture of the same path.
    if (std::shared_ptr<Picture> picture = LoadFromAtlas(path)) return picture;
    const std::shared_ptr<Texture> texture = Resources::Load<Texture>(path);
    return texture ? Picture::Of(texture) : nullptr;
}

}  // namespace

std::shared_ptr<Picture> Picture::Named(std::string_view name) { return Resources::Require<Picture>(name); }

std::shared_ptr<Picture> Picture::Of(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto picture = std::make_shared<Picture>();
    // Read before the move below empties the pointer.
    picture->size = texture->Size();
    picture->texture = std::move(texture);
    return picture;
}

const Picture& Picture::Plain() {
    static RunLocal<Picture> plain;
    // The size must not be 0, as Cuts divides by it. It is also the size of a Sprite that has
    // neither a picture nor a size.
    plain->size = {10, 10};
    return *plain;
}

void Picture::AddTo(MeshData& mesh, const Rect& rect, Color color, float corner) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Two corners have to fit into the shorter side: in a rectangle of 30 by 100 a corner of 20
    // becomes 15. That leaves the middle column no width, and the loop below skips it.
    corner = border > 0 ? Min(corner, Min(rect.width, rect.height) / 2) : 0;
    const Cuts across(rect.x, rect.width, uv.x, uv.width, size.x, *this, corner);
    const Cuts up(rect.y, rect.height, uv.y, uv.height, size.y, *this, corner);
    for (int y = 0; y + 1 < up.count; ++y) {
        for (int x = 0; x + 1 < across.count; ++x) {
            const Rect cell =
                Rect::FromMinMax({across.places[x], up.places[y]}, {across.places[x + 1], up.places[y + 1]});
            if (cell.width <= 0 || cell.height <= 0) continue;
            const Rect cellUv = Rect::FromMinMax({across.uvs[x], up.uvs[y]}, {across.uvs[x + 1], up.uvs[y + 1]});
            SharpQuad{.rect = cell, .uv = cellUv, .top = color, .bottom = color, .spread = spread}.AddTo(mesh);
        }
    }
}

REGISTER(Picture) { type.Loader(&LoadPicture); }

}  // namespace platform
