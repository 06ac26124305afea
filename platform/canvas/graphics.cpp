/*
 * Builds the triangles of pictures, texts and meshes in the space of their element, and fades
 * their colour. Each `Build` fills a mesh that the caller has cleared and returns the texture to
 * draw it with; one that adds no positions is not drawn. The caller reads texture coordinates and
 * a colour for each position, and only the first submesh.
 */
#include "platform/canvas/graphics.h"

#include "platform/reflect/register.h"
#include "platform/scene/time.h"

namespace platform::canvas {
namespace {

constexpr std::string_view kFadeRoutine = "Fade";

/// Pulls the right sides of a picture's quads back to `edge`, and their texture coordinates with them.
void CutAt(MeshData& mesh, float edge) {
    // Each four vertices are taken as one quad, with the first on its left side and the last two
    // on its right. An edge at 50 in a quad from 0 to 200 keeps 0.25 of it. The share is computed
    // before the loop moves the vertices it is based on.
    for (size_t first = 0; first < mesh.positions.size(); first += 4) {
        const float kept = InverseLerp(mesh.positions[first].x, mesh.positions[first + 3].x, edge);
        for (const size_t right : {first + 2, first + 3}) {
            mesh.positions[right].x = Lerp(mesh.positions[first].x, mesh.positions[right].x, kept);
            mesh.uvs[right].x = Lerp(mesh.uvs[first].x, mesh.uvs[right].x, kept);
        }
    }
}

}  // namespace

void Graphic::FadeTo(float alpha, float seconds) {
    // An earlier fade must end first, or both would write the alpha in each frame.
    StopRoutine(kFadeRoutine);
    if (Owner().IsActive()) {
        StartRoutine(Fade(alpha, seconds), kFadeRoutine);
    } else {
        color.a = alpha;
    }
}

Routine Graphic::Fade(float alpha, float seconds) {
    // Starting from the present alpha lets a new fade take over from a broken-off one without a
    // jump.
    const float from = color.a;
    // With 0 seconds the loop is skipped, so nothing is divided by zero. From 1 to 0 in 2 seconds,
    // the alpha is 0.75 after half a second.
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::RealDelta()) {
        color.a = Lerp(from, alpha, elapsed / seconds);
        co_await NextFrame();
    }
    // The last pass stops short of the target, so it is set exactly here.
    color.a = alpha;
}

std::shared_ptr<Texture> Image::Build(MeshData& mesh, const Rect& rect) {
    const Picture& shown = picture ? *picture : Picture::Plain();
    // At a fill of 0 no quads are added, and the image is not drawn at all.
    if (fillAmount > 0) shown.AddTo(mesh, rect, color, corner > 0 ? corner : shown.border);
    if (fillAmount < 1) CutAt(mesh, rect.x + rect.width * fillAmount);
    return shown.texture;
}

std::shared_ptr<Texture> Text::Build(MeshData& mesh, const Rect& rect) {
    block_.Set(text, {.font = font, .size = size, .anchor = alignment, .wrapWidth = rect.width});
    std::shared_ptr<Texture> sheet = block_.AddTo(mesh, {.top = color, .bottom = color});
    // The text block is laid out around its anchor point, which is moved here to the matching
    // point of the rectangle.
    const Vector3 origin(rect.Min() + rect.Size() * AnchorFraction(alignment));
    for (Vector3& position : mesh.positions) position += origin;
    return sheet;
}

std::shared_ptr<Texture> MeshGraphic::Build(MeshData& triangles, const Rect&) {
    if (!mesh) return nullptr;
    mesh->Validate();
    const size_t count = mesh->Positions().size();
    const Color tint = material ? color * material->GetColor(material->GetShader()->colorProperty) : color;
    triangles.positions = mesh->Positions();
    triangles.uvs = mesh->Data().uvs;
    // A mesh may have fewer texture coordinates than positions. Both sets are brought to the same
    // count, because the drawing code indexes them by position.
    triangles.uvs.resize(count);
    triangles.uvs2.resize(count);
    triangles.colors.assign(count, tint);
    triangles.subMeshes = {mesh->Triangles()};
    return material ? material->GetTexture() : nullptr;
}

REGISTER(Graphic, Component) { FIELDS(color, blocksPointer); }
REGISTER(Image, Graphic) { FIELDS(picture, corner, fillAmount); }
REGISTER(Text, Graphic) { FIELDS(text, font, size, alignment); }
REGISTER(MeshGraphic, Graphic) { FIELDS(mesh, material); }
REGISTER(Clip, Component) {}

}  // namespace platform::canvas
